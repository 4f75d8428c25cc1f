/*
 * Stores values by name in three separate maps, one per value type, so one name can hold a float,
 * a colour and a vector at the same time. Setters overwrite; getters search their own map and
 * insert nothing.
 */
#pragma once
// Named shader properties (floats, colours, vectors): what a material holds and what a
// per-object block overrides of it.
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class ShaderProperties {
 public:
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
  // Doesn't tell which getter will find the name: after SetFloat("x", 1) this is true, yet
  // GetColor("x") still gives its fallback.
  bool HasProperty(const std::string& name) const {
    return floats_.count(name) || colors_.count(name) || vectors_.count(name);
  }
  bool isEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
  }
  // These refer to the live maps, so a later Set or Clear shows through them.
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vec4> vectors_;
};

}  // namespace engine
