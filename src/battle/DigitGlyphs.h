#pragma once
// The digit strip both damage-number renderers draw from: glyphs 0 to 9, then "-" (10) and
// "+" (11), laid out in a grid whose rows count from the top of the picture.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct DigitGlyphs {
  static constexpr int kMinus = 10;
  static constexpr int kPlus = 11;
  static constexpr int kGlyphCount = 12;
  // The longest decimal text of a 64-bit value: "-9223372036854775808".
  static constexpr int kLongestNumber = 20;

  // The glyph of a character, -1 for a character the strip does not hold.
  static int MapGlyph(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c == '-') return kMinus;
    if (c == '+') return kPlus;
    return -1;
  }
  // Texture coordinates of a glyph (lower left at 0, 0) in a grid of cols x rows; a count
  // below 1 counts as 1.
  static engine::Rect GlyphUv(int glyph, int cols, int rows);
  // The decimal text of `value` ("-" first when negative) at the front of `buffer`, answering
  // its length; a buffer shorter than `minSize` is first replaced by one of `minSize` (or
  // longer, when the text needs more: a number is never cut).
  static int IntToChars(int64_t value, std::vector<char>& buffer, int minSize);
};
