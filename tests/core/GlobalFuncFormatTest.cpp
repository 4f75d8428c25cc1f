/*
 * Pins the exact text and numbers that GlobalFunc's helpers return: amounts in units of ten
 * thousand or in comma groups, sprite tags for digits, products with a float, durations and
 * colours. The tests need no engine world, just calls and expected values. The amount formatters
 * take both int64_t and mpz_class, and the tables run one list through both overloads so that the
 * two can't drift apart. Pow10 supplies amounts beyond 64 bits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GlobalFunc.h"

namespace {

// Builds 10^n exactly as a GMP integer; int64_t ends near 9.22 * 10^18, so most powers used below
// don't fit in it.
mpz_class Pow10(unsigned n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return p;
}

// Units step by 10^4, with at most two decimals and no trailing zeros: 15000 / 10000 gives "1.5万".
// The step up happens after rounding: 9950 is 0.995 of a unit and becomes 1.00, while 9949 gives
// 0.99 and stays as digits. In the same way 99995000 moves up to 亿 instead of showing 9999.5万.
// Negative amounts stay plain digits.
TEST(FormatNum, MyriadUnits) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {9949, "9949"},
      {9950, "1万"},
      {9999, "1万"},
      {10000, "1万"},
      {12345, "1.23万"},
      {15000, "1.5万"},
      {12355, "1.24万"},  // 123.55 is not a half in binary: it rounds up
      {99995000, "1亿"},
      {123456789, "1.23亿"},
      {-50000, "-50000"},
      {-1, "-1"},
      {std::numeric_limits<int64_t>::max(), "922.34京"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(GlobalFunc::FormatNum(c.value), c.text) << c.value;
    // mpz_class has constructors up to long but none for long long, so the cast names the type. It
    // needs a 64-bit long to carry the two extreme rows.
    EXPECT_EQ(GlobalFunc::FormatNum(mpz_class(static_cast<long>(c.value))), c.text) << c.value;
  }
}

// The first amount is the one that tells the rules apart: rounding halves up would give 1.13 for
// 11250, but 1.38 for 13750 either way.
TEST(FormatNum, HalvesGoToTheEvenHundredth) {
  // 1.125 and 1.375 are exact in binary: ties, rounded to even.
  EXPECT_EQ(GlobalFunc::FormatNum(int64_t{11250}), "1.12万");
  EXPECT_EQ(GlobalFunc::FormatNum(int64_t{13750}), "1.38万");
  EXPECT_EQ(GlobalFunc::FormatNum(int64_t{10050}), "1万");   // 1.005: below the half in binary
}

// 极 is 10^48 and no larger unit follows, so the count in front just grows: 10^52 shows 10^4 of
// them, and 10^400 a 1 with 400 - 48 = 352 zeros.
TEST(FormatNum, BigAmountsUpToTheLastUnit) {
  EXPECT_EQ(GlobalFunc::FormatNum(Pow10(48)), "1极");
  EXPECT_EQ(GlobalFunc::FormatNum(Pow10(52)), "10000极");
  EXPECT_EQ(GlobalFunc::FormatNum(Pow10(60)), "1000000000000极");
  EXPECT_EQ(GlobalFunc::FormatNum(Pow10(44) * 5), "5载");
  // Evaluated from the left, 3 * 10^20 is halved without a remainder, so the integer division
  // loses nothing.
  EXPECT_EQ(GlobalFunc::FormatNum(Pow10(20) * 3 / 2), "1.5垓");
  // Past the range of a double: whole units, exactly.
  EXPECT_EQ(GlobalFunc::FormatNum(Pow10(400)), "1" + std::string(352, '0') + "极");
  EXPECT_EQ(GlobalFunc::FormatNum(-Pow10(50)), "-" + std::string("1") + std::string(50, '0'));
}

// The sign doesn't count as a digit: -100000 must not become "-,100,000". The minimum of int64_t
// is included because its absolute value, 2^63, doesn't fit in the type, so a plain negation would
// overflow.
TEST(FormatNumDou, GroupsByThrees) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},         {999, "999"},         {1000, "1,000"},
      {-1234, "-1,234"}, {1234567, "1,234,567"}, {-100000, "-100,000"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(GlobalFunc::FormatNumDou(c.value), c.text);
    EXPECT_EQ(GlobalFunc::FormatNumDou(mpz_class(static_cast<long>(c.value))), c.text);
  }
  EXPECT_EQ(GlobalFunc::FormatNumDou(Pow10(21)), "1,000,000,000,000,000,000,000");
}

// A positive number turns into one tag per decimal digit, highest first, and the flag puts a minus
// tag in front. Zero and negative amounts add no digits, so 0 with the flag leaves a lone minus
// and -7 without it an empty string.
TEST(NumberBitFont, DigitTags) {
  auto tag = [](const char* g) { return std::string("<sprite=\"Number\" name=\"") + g + "\">"; };
  EXPECT_EQ(GlobalFunc::GetNumberBitFontText(305, false), tag("3") + tag("0") + tag("5"));
  EXPECT_EQ(GlobalFunc::GetNumberBitFontText(0, true), tag("-"));
  EXPECT_EQ(GlobalFunc::GetNumberBitFontText(0, false), "");
  EXPECT_EQ(GlobalFunc::GetNumberBitFontText(-7, false), "");
  EXPECT_EQ(GlobalFunc::GetNumberBitFontText(12, true), tag("-") + tag("1") + tag("2"));
  EXPECT_EQ(GlobalFunc::GetSingleNumberBitFontText("-"), tag("-"));
  EXPECT_EQ(GlobalFunc::GetSingleNumberBitFontText(int64_t{7}), tag("7"));
}

// Results are cut toward zero: -3 * 0.5 = -1.5 gives -1, where rounding down would give -2. A
// float holds 0.7 as about 0.69999999, so cutting the exact product with 1000 would give 699; the
// test demands 700.
TEST(FixedPointMultiply, SinglePrecisionOnAGridOf1024) {
  EXPECT_EQ(GlobalFunc::LongMultiFloat(100, 0.15f), 15);
  EXPECT_EQ(GlobalFunc::LongMultiFloat(1000, 0.7f), 700);
  EXPECT_EQ(GlobalFunc::LongMultiFloat(0, 123.0f), 0);
  EXPECT_EQ(GlobalFunc::IntMultiFloat(3, 0.5f), 1);
  EXPECT_EQ(GlobalFunc::IntMultiFloat(-3, 0.5f), -1);
  EXPECT_EQ(GlobalFunc::IntMultiFloat(10, 1.05f), 10);   // 10.5 truncated
  EXPECT_EQ(GlobalFunc::IntMultiFloat(7, 1.0f / 3.0f), 2);
  // Above 2^24 the amount loses its low digits in the float.
  EXPECT_EQ(GlobalFunc::LongMultiFloat(16777217, 1.0f), 16777216);
}

// A product outside the result type lands on the nearer bound, because casting an out-of-range
// float to an integer is undefined in C++. Infinity counts as a huge product; NaN compares with
// neither bound and gives 0.
TEST(FixedPointMultiply, SaturatesAtTheBounds) {
  constexpr auto i64max = std::numeric_limits<int64_t>::max();
  constexpr auto i64min = std::numeric_limits<int64_t>::min();
  constexpr auto i32max = std::numeric_limits<int32_t>::max();
  constexpr auto i32min = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(GlobalFunc::LongMultiFloat(i64max, 2.0f), i64max);
  EXPECT_EQ(GlobalFunc::LongMultiFloat(i64max, -2.0f), i64min);
  EXPECT_EQ(GlobalFunc::LongMultiFloat(1, std::numeric_limits<float>::infinity()), i64max);
  EXPECT_EQ(GlobalFunc::LongMultiFloat(1, std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(GlobalFunc::IntMultiFloat(i32max, 1.5f), i32max);
  EXPECT_EQ(GlobalFunc::IntMultiFloat(i32min, 1.5f), i32min);
  EXPECT_EQ(GlobalFunc::IntMultiFloat(i32max, 1.0f), i32max);  // 2^31 as a float
}

// Hours show when the flag is set and the hour part isn't zero; otherwise they are dropped, not
// folded into the minutes: 3700 s is 1 h 1 min 40 s and gives "01:40". Whole days drop out as
// well, 90000 - 86400 = 3600 s, and the sign is ignored.
TEST(FormatTime, ComponentsOfTheDuration) {
  struct Case {
    int32_t seconds;
    bool showH;
    const char* text;
  } cases[] = {
      {59, true, "00:59"},     {3600, true, "01:00:00"}, {3600, false, "00:00"},
      {3700, false, "01:40"},  {90000, true, "01:00:00"}, {86399, true, "23:59:59"},
      {86400, true, "00:00"},  {0, false, "00:00"},      {-59, true, "00:59"},
  };
  for (auto& c : cases) EXPECT_EQ(GlobalFunc::FormatTime(c.seconds, c.showH), c.text) << c.seconds;
}

// White differs by use: black text by default, white text with the flag, and as a Color a black at
// 0.4 alpha. None and the out-of-range value 9 fall back to white.
TEST(Colours, QualityAndFixedColours) {
  EXPECT_EQ(GlobalFunc::GetColor(EQuality::White), "#000000");
  EXPECT_EQ(GlobalFunc::GetColor(EQuality::White, true), "#ffffff");
  EXPECT_EQ(GlobalFunc::GetColor(EQuality::Green), "#519d2d");
  EXPECT_EQ(GlobalFunc::GetColor(EQuality::Red), "#E95353");
  EXPECT_EQ(GlobalFunc::GetColor(EQuality::None), "#ffffff");
  EXPECT_EQ(GlobalFunc::GetColor(static_cast<EQuality>(9)), "#ffffff");
  EXPECT_EQ(GlobalFunc::GetColorName("剑", EQuality::Green), "<#519d2d>剑</color>");
  EXPECT_EQ(GlobalFunc::GetAdditiveColorText("+5"), "<#5D9343>+5</color>");
  EXPECT_EQ(GlobalFunc::GetDeficientColorText("3"), "<#A30000>3</color>");

  EXPECT_EQ(GlobalFunc::GetColorObj(EQuality::White), engine::Color(0, 0, 0, 0.4f));
  engine::Color blue = GlobalFunc::GetColorObj(EQuality::Blue);
  EXPECT_FLOAT_EQ(blue.r, 0x56 / 255.0f);
  EXPECT_FLOAT_EQ(blue.g, 0x79 / 255.0f);
  EXPECT_FLOAT_EQ(blue.b, 1.0f);
  EXPECT_FLOAT_EQ(blue.a, 1.0f);
  EXPECT_EQ(GlobalFunc::GetColorObj(EQuality::None), engine::Color::White());

  EXPECT_FLOAT_EQ(GlobalFunc::GetEquipEffectColor(10100).r, 0x8E / 255.0f);
  EXPECT_FLOAT_EQ(GlobalFunc::GetEquipEffectColor(11100).g, 0x96 / 255.0f);
  EXPECT_FLOAT_EQ(GlobalFunc::GetEquipEffectColor(1).r, 0xCC / 255.0f);
}

// A misspelt file name still compiles, and a clip that can't be loaded plays nothing, so a wrong
// letter would show up just as silence.
TEST(GlobalFuncSounds, NamesOfTheSoundsPlayedByName) {
  auto& g = GlobalFunc::Instance();
  EXPECT_EQ(g.NORMAL_BGM, "BGM.mp3");
  EXPECT_EQ(g.BOSS_FIGHT_BGM, "bossBGM.mp3");
  EXPECT_EQ(g.DAO_HIT_SOUND, "daoHit.wav");
}

}  // namespace
