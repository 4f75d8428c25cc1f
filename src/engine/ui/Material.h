#pragma once
// Drawing settings of a graphic beyond its colour and picture: a shader name and its
// properties. Headless nothing reads them; the window renderer interprets what it knows.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/ShaderProperties.h"

namespace engine {

class Texture;

class Material : public ShaderProperties {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string shader;
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset;
  Vec2 mainTextureScale{1, 1};
};

}  // namespace engine
