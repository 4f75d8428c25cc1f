// Number, time and colour formatting of GlobalFunc.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/GlobalFunc.h"
#include "core/SaturatingTruncate.h"

namespace {
// Paired by index with kUnitValues, each unit 10^4 times the one before. Myriad also relies on the
// last entry being 10^48, so a change to the tables has to reach its exact branch too.
constexpr std::array<std::string_view, 12> kUnits{"万", "亿", "兆", "京", "垓", "秭", "穰", "㘬", "涧", "正", "载", "极"};
constexpr std::array<double, 12> kUnitValues{1e4,  1e8,  1e12, 1e16, 1e20, 1e24,
                                             1e28, 1e32, 1e36, 1e40, 1e44, 1e48};

// A quotient already rounded to hundredths, with trailing zeros and a bare point dropped.
std::string TwoDecimals(double q) {
  // Ample room: the largest finite double has 309 digits before the point, plus a sign, the point
  // and two decimals.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, q, std::chars_format::fixed, 2);
  std::string s(buf, r.ptr);
  // Zeros are dropped only behind a point, so 2.50 becomes 2.5 and 3.00 becomes 3, while the zeros
  // of a whole number stay.
  if (auto dot = s.find('.'); dot != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// Climbs the units and overwrites the answer while the quotient is at least 1, so the largest
// fitting unit wins. 123456789 gives 12345.68万, then 1.23亿, then a quotient that rounds to 0 and
// ends the loop. Values that never reach 1 in the first unit, zero and ordinary negatives among
// them, keep the digits passed in as `answer`.
std::string Myriad(double v, std::string answer, const mpz_class* exact) {
  for (size_t i = 0; i < kUnits.size(); ++i) {
    double q = v / kUnitValues[i];
    if (!std::isfinite(q)) {
      // Beyond the range of a double only the last unit can apply: whole units, exactly.
      mpz_class whole = *exact;
      mpz_class p;
      mpz_ui_pow_ui(p.get_mpz_t(), 10, 48);
      whole /= p;
      return whole.get_str() + std::string(kUnits.back());
    }
    if (q != std::trunc(q)) q = std::nearbyint(q * 100.0) / 100.0;  // halves to even
    // Tested after the rounding, so 9960 has the quotient 0.996, becomes 1 and reads 1万, while
    // 9940 stays at 0.99 and keeps its plain digits.
    if (q < 1) break;
    answer = TwoDecimals(q) + std::string(kUnits[i]);
  }
  return answer;
}

// The nearest double, as a decimal conversion gives it.
double ToDouble(const mpz_class& v) {
  // Up to 53 bits a double holds the integer exactly. Above that get_d would truncate, so the
  // value goes through its decimal text, which from_chars rounds to the nearest double.
  if (mpz_sizeinbase(v.get_mpz_t(), 2) <= 53) return v.get_d();
  std::string s = v.get_str();
  double d = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  // from_chars leaves `d` untouched when out of range; the infinity set here is what sends Myriad
  // to its exact branch.
  if (r.ec == std::errc::result_out_of_range) d = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  return d;
}

std::string Group(const std::string& digits) {
  bool neg = !digits.empty() && digits[0] == '-';
  std::string_view body(digits);
  if (neg) body.remove_prefix(1);
  std::string out = neg ? "-" : "";
  for (size_t i = 0; i < body.size(); ++i) {
    // Counts the digits still to come: for 1234567 a comma goes in before the digits with 6 and 3
    // left, giving 1,234,567. The test on i keeps a comma from leading a number such as 123456.
    if (i > 0 && (body.size() - i) % 3 == 0) out += ',';
    out += body[i];
  }
  return out;
}

// Rounding to the grid absorbs small float errors before the callers truncate: 28.9999 times 1024
// is about 29695.9, rounds to 29696 and comes back as 29, where plain truncation would give 28.
float FixedPointProduct(float amount, float factor) {
  float scaled = amount * factor;
  scaled = scaled * 1024.0f;
  float whole = std::nearbyint(scaled);  // halves to even
  return whole * 0.0009765625f;
}

std::string Wrap(const std::string& colour, const std::string& content) {
  return "<" + colour + ">" + content + "</color>";
}

engine::Color FromHex(const char* hex) {
  engine::Color c;
  engine::Color::TryParseHex(hex, c);
  // Set after the parse, so the colour is opaque whatever alpha the parse left.
  c.a = 1;
  return c;
}
}  // namespace

const std::string GlobalFunc::CorvaneShowImgTag = "<ShowImg>";

std::string GlobalFunc::FormatNum(const mpz_class& value) { return Myriad(ToDouble(value), value.get_str(), &value); }

std::string GlobalFunc::FormatNum(int64_t value) {
  mpz_class exact(static_cast<long>(value));
  return Myriad(static_cast<double>(value), std::to_string(value), &exact);
}

std::string GlobalFunc::FormatNumDou(const mpz_class& value) { return Group(value.get_str()); }
std::string GlobalFunc::FormatNumDou(int64_t value) { return Group(std::to_string(value)); }

std::string GlobalFunc::GetSingleNumberBitFontText(const std::string& glyph) {
  return "<sprite=\"Number\" name=\"" + glyph + "\">";
}

std::string GlobalFunc::GetSingleNumberBitFontText(int64_t number) {
  return GetSingleNumberBitFontText(std::to_string(number));
}

// The minus sprite follows the flag, not the sign of `number`, so callers pass the magnitude: 120
// with the flag set gives the sprites minus, 1, 2, 0. A number of 0 or below adds no digits.
std::string GlobalFunc::GetNumberBitFontText(int64_t number, bool isNeedSubFont) {
  std::string sb;
  if (isNeedSubFont) sb += GetSingleNumberBitFontText("-");
  if (number > 0) {
    std::string digits = std::to_string(number);
    for (char d : digits) sb += GetSingleNumberBitFontText(std::string(1, d));
  }
  return sb;
}

int64_t GlobalFunc::LongMultiFloat(int64_t amount, float factor) {
  return SaturatingTruncate<int64_t>(FixedPointProduct(static_cast<float>(amount), factor));
}

int32_t GlobalFunc::IntMultiFloat(int32_t amount, float factor) {
  return SaturatingTruncate<int32_t>(FixedPointProduct(static_cast<float>(amount), factor));
}

// Expects a value that is not negative; FormatTime passes magnitudes only.
std::string GlobalFunc::TwoDigits(int64_t v) {
  std::string s = std::to_string(v);
  return v < 10 ? "0" + s : s;
}

std::string GlobalFunc::FormatTime(int32_t seconds, bool ShowH) {
  // Components of the duration, shown without a sign.
  int64_t s = std::llabs(static_cast<int64_t>(seconds));
  // Whole days are left out: 90061 seconds, a day plus 1:01:01, shows as 01:01:01 with ShowH. The
  // hours also disappear when they are 0.
  int64_t hours = (s / 3600) % 24;
  int64_t minutes = (s / 60) % 60;
  int64_t secs = s % 60;
  if (ShowH && hours >= 1) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
  return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

// The flag matters for White alone, which is black unless white is asked for; a quality without
// its own case gets white.
std::string GlobalFunc::GetColor(EQuality quality, bool isChangeWhite) {
  switch (quality) {
    case EQuality::White: return isChangeWhite ? "#ffffff" : "#000000";
    case EQuality::Green: return "#519d2d";
    case EQuality::Blue: return "#5679ff";
    case EQuality::Purple: return "#a854e9";
    case EQuality::Orange: return "#ea8815";
    case EQuality::Red: return "#E95353";
    default: return "#ffffff";
  }
}

engine::Color GlobalFunc::GetColorObj(EQuality quality) {
  // Handled apart because FromHex forces full opacity and could not give this translucent black.
  if (quality == EQuality::White) return engine::Color(0, 0, 0, 0.4f);
  return FromHex(GetColor(quality, false).c_str());
}

std::string GlobalFunc::GetColorName(const std::string& str, EQuality quality, bool isChangeWhite) {
  return Wrap(GetColor(quality, isChangeWhite), str);
}

std::string GlobalFunc::GetAdditiveColor() { return "#5D9343"; }
std::string GlobalFunc::GetDeficientColor() { return "#A30000"; }
std::string GlobalFunc::GetAdditiveColorText(const std::string& content) { return Wrap(GetAdditiveColor(), content); }
std::string GlobalFunc::GetDeficientColorText(const std::string& content) { return Wrap(GetDeficientColor(), content); }

engine::Color GlobalFunc::GetEquipEffectColor(int itemId) {
  if (itemId == 10100) return FromHex("#8EE7EA");
  if (itemId == 11100) return FromHex("#FF963E");
  return FromHex("#CC4646");
}
