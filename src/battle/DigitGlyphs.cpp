#include "battle/DigitGlyphs.h"

#include <algorithm>

engine::Rect DigitGlyphs::GlyphUv(int glyph, int cols, int rows) {
  cols = std::max(1, cols);
  rows = std::max(1, rows);
  int column = glyph % cols, row = glyph / cols;
  float u0 = static_cast<float>(column) / static_cast<float>(cols);
  float u1 = static_cast<float>(column + 1) / static_cast<float>(cols);
  float v0 = static_cast<float>(rows - 1 - row) / static_cast<float>(rows);
  float v1 = static_cast<float>(rows - row) / static_cast<float>(rows);
  return {u0, v0, u1 - u0, v1 - v0};
}

int DigitGlyphs::IntToChars(int64_t value, std::vector<char>& buffer, int minSize) {
  // The magnitude as unsigned, so the 64-bit minimum has one too.
  uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  int needed = value < 0 ? 2 : 1;
  for (uint64_t m = magnitude; m >= 10; m /= 10) ++needed;
  // Never cut: a buffer too short for this value is replaced as a short one is.
  if (static_cast<int>(buffer.size()) < std::max(minSize, needed))
    buffer.assign(static_cast<size_t>(std::max(minSize, needed)), '\0');
  int end = static_cast<int>(buffer.size()), i = end;
  do {
    buffer[static_cast<size_t>(--i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) buffer[static_cast<size_t>(--i)] = '-';
  int n = end - i;
  std::copy(buffer.begin() + i, buffer.begin() + end, buffer.begin());
  return n;
}
