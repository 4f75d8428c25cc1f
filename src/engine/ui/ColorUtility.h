#pragma once
// Colours from texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the common colour names
// (red, green, blue, white, black, yellow, cyan, magenta, orange, purple, grey...).
#include <string>

#include "engine/core/Math.h"

namespace engine {

class ColorUtility {
 public:
  static bool TryParseHtmlString(const std::string& text, Color& out);
  // "RRGGBB" / "RRGGBBAA" in capitals, without '#'.
  static std::string ToHtmlStringRGB(const Color& c) { return c.ToHex(false); }
  static std::string ToHtmlStringRGBA(const Color& c) { return c.ToHex(true); }
};

}  // namespace engine
