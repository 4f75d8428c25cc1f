#pragma once
// Missing art: a sprite or texture without a picture draws as a rounded box in a colour
// derived from its name, with the last part of its name in small text, so every screen is
// usable before its art exists.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

class Placeholder {
 public:
  // The same name always gives the same colour; an opaque, mid-light tone.
  static Color ColorFor(const std::string& name);
  // "Atlas/ui_common.spriteatlas[rank1].sprite" -> "rank1", "Textures/Bg/main_bg.png" -> "main_bg".
  static std::string Label(const std::string& name);
  // Draws the box into the quad given by its corners (lower-left, upper-left, upper-right,
  // lower-right), tinted by `tint` (its alpha fades the whole box).
  static void Draw(Renderer& renderer, const Vec2 corners[4], const std::string& name, Color tint = Color::White());
  // The same box in the colour of `name` with a label of its own.
  static void Draw(Renderer& renderer, const Vec2 corners[4], const std::string& name, const std::string& label,
                   Color tint);
};

}  // namespace engine
