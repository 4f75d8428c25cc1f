/*
 * Answers the two drawable shader names with shared static objects, and numbers property names
 * through one table used by the whole process.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

namespace engine {

const Shader* Shader::Find(std::string_view name) {
  static const Shader ui{std::string(kUiDefault)};
  static const Shader sprite{std::string(kSpriteDefault)};
  if (name == kUiDefault) return &ui;
  if (name == kSpriteDefault) return &sprite;
  return nullptr;
}

}  // namespace engine

namespace engine {
namespace {
struct PropertyNames {
  std::map<std::string, int> ids;
  std::vector<std::string> names;
};
PropertyNames& Properties() {
  static PropertyNames p;
  return p;
}
}  // namespace

int Shader::PropertyToID(const std::string& property) {
  auto& p = Properties();
  // The candidate id is the table size before insertion, so ids run 0, 1, 2 and double as indices
  // into names. A known property keeps its id, because emplace leaves existing entries alone.
  auto [it, added] = p.ids.emplace(property, static_cast<int>(p.names.size()));
  if (added) p.names.push_back(property);
  return it->second;
}

std::string Shader::PropertyName(int id) {
  auto& p = Properties();
  return id >= 0 && id < static_cast<int>(p.names.size()) ? p.names[id] : std::string();
}

}  // namespace engine
