#pragma once
// Drawing settings of a graphic beyond its colour and picture: a shader name and its
// properties. Headless nothing reads them; the window renderer interprets what it knows.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string shader;
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset;
  Vec2 mainTextureScale{1, 1};

  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name, float fallback = 0) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
  }
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  Color GetColor(const std::string& name, Color fallback = Color::White()) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
  }
  void SetVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
  Vec4 GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4() : it->second;
  }
  bool HasProperty(const std::string& name) const {
    return floats_.count(name) || colors_.count(name) || vectors_.count(name);
  }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vec4> vectors_;
};

}  // namespace engine
