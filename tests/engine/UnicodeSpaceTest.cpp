// The trim of Unicode white space at both ends of a typed value.
#include <gtest/gtest.h>

#include "engine/core/UnicodeSpace.h"

namespace {

TEST(UnicodeSpace, TrimsEveryWhiteSpaceAtTheEndsAndKeepsTheInsideAndBrokenBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\u3000\u3000", ""},
      {" \t\r\n张三 ", "张三"},
      {"\u3000张三\u3000", "张三"},
      {"\u00a0\u2003110101199003074514\u202f\u205f", "110101199003074514"},
      {"\u1680\u2028x\u2029\u0085", "x"},
      {"张\u3000三", "张\u3000三"},
      // Zero-width space is no white space: a player's invisible character stays.
      {"\u200bx", "\u200bx"},
      // Broken UTF-8 at an end is text, not space.
      {std::string("\xe3\x80") + " x", std::string("\xe3\x80") + " x"},
      {"x \xe3\x80", "x \xe3\x80"},
      {"\xe3\x80\x80\xe3\x80", "\xe3\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::TrimUnicodeSpace(c.in), c.out) << c.in;
}

}  // namespace
