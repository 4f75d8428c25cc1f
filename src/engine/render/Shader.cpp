#include "engine/render/Shader.h"

namespace engine {

const Shader* Shader::Find(std::string_view name) {
  static const Shader ui{std::string(kUiDefault)};
  static const Shader sprite{std::string(kSpriteDefault)};
  if (name == kUiDefault) return &ui;
  if (name == kSpriteDefault) return &sprite;
  return nullptr;
}

}  // namespace engine
