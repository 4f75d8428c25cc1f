#pragma once
// Shaders by name. The renderer draws every mesh unlit, with its texture times the vertex
// colours; the names of the ways it draws are known here, any other name answers none (a
// lit shader, say, which would need lights this renderer does not have).
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  // The interface shader: texture times vertex colour, alpha blended.
  static constexpr std::string_view kUiDefault = "ui-default";
  // The plain sprite shader: the same drawing for sprites outside the interface.
  static constexpr std::string_view kSpriteDefault = "sprite-default";
  // The lit 2D sprite shader of a lighting pipeline; this renderer has none.
  static constexpr std::string_view kSpriteLit2D = "sprite-lit-2d";
  // The blur of the grab pass: pass 0 along y, pass 1 along x (render passes only).
  static constexpr const char* kGrabBlur = "ui-grab-blur";
  // The dual blur: pass 0 samples down, pass 1 samples up (render passes only).
  static constexpr const char* kDualBlur = "dual-blur";

  // The shader of that name, or null when the renderer does not draw it.
  static const Shader* Find(std::string_view name);

  const std::string& name() const { return name_; }

  // A shader property name as a number, the same for the same name for the whole process;
  // PropertyName answers the name again ("" for a number never handed out).
  static int PropertyToID(const std::string& property);
  static std::string PropertyName(int id);

 private:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

}  // namespace engine
