/*
 * Writes and reads dates as text from explicit patterns and a culture's AM and PM marks. Format
 * and TryParseExact both walk the list that Tokens makes of a pattern, one writing and one
 * consuming a piece of text per token. ParseUSFormat tries the stored form first, then a list of
 * variants, and last the general Parse, which tries ISO and then its own list. A failed attempt
 * returns false and the next one runs; an exception comes at the end of that chain, or at once for
 * an empty text.
 */
#include "core/TimeCrossPlatformHelper.h"

#include <cctype>
#include <vector>

#include "engine/platform/Log.h"

const DateCulture TimeCrossPlatformHelper::US_CULTURE{"en-US", "AM", "PM"};
const DateCulture TimeCrossPlatformHelper::INVARIANT_CULTURE{"", "AM", "PM"};

namespace {
// ToStringUSFormat writes this form and ParseUSFormat tries it first; changing it sends text
// stored earlier down the variant path.
constexpr std::string_view kStoredForm = "M/d/yyyy h:mm:ss tt";

// Splits a pattern into runs of one token letter, or single literal characters.
std::vector<std::string_view> Tokens(std::string_view pattern) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    size_t j = i + 1;
    // A run of one letter is one token, so its length can carry the digit count: M/d/yyyy splits
    // into M, /, d, /, yyyy.
    if (std::string_view("MdyhHmst").find(c) != std::string_view::npos)
      while (j < pattern.size() && pattern[j] == c) ++j;
    out.push_back(pattern.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string Pad(int v, size_t width) {
  std::string s = std::to_string(v);
  // Fills up with zeros but never cuts: 5 at width 2 is 05, and 2024 at width 1 stays 2024.
  return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// One or two digits for a single-letter token, exactly as many as the token's length otherwise.
bool ReadNumber(std::string_view text, size_t& pos, size_t tokenLen, int& out) {
  size_t minDigits = tokenLen == 1 ? 1 : tokenLen;
  size_t maxDigits = tokenLen == 1 ? 2 : tokenLen;
  size_t n = 0;
  int v = 0;
  while (n < maxDigits && pos + n < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + n]))) {
    v = v * 10 + (text[pos + n] - '0');
    ++n;
  }
  // pos and out change only on success. A single M reads 7 or 12, while dd refuses a lone 5.
  if (n < minDigits) return false;
  pos += n;
  out = v;
  return true;
}

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// yyyy-MM-dd[(T| )HH:mm[:ss[.fffffff]]][Z|(+|-)HH:mm]: an instant with an offset turns into
// device-local time, as a general parse does.
bool TryParseIso(const std::string& t, DateTime& out) {
  size_t p = 0;
  int y, mo, d, h = 0, mi = 0, s = 0;
  auto digits = [&](size_t n, int& v) { return ReadNumber(t, p, n, v); };
  auto lit = [&](char c) {
    if (p < t.size() && t[p] == c) {
      ++p;
      return true;
    }
    return false;
  };
  if (!digits(4, y) || !lit('-') || !digits(2, mo) || !lit('-') || !digits(2, d)) return false;
  int64_t fraction = 0;
  bool hasTime = false;
  if (p < t.size() && (t[p] == 'T' || t[p] == ' ')) {
    ++p;
    hasTime = true;
    if (!digits(2, h) || !lit(':') || !digits(2, mi)) return false;
    if (lit(':')) {
      if (!digits(2, s)) return false;
      if (lit('.')) {
        int64_t scale = DateTime::kTicksPerSecond / 10;
        size_t n = 0;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) {
          // The first digit counts tenths, the next hundredths, so .25 adds a quarter of a second;
          // digits finer than a tick are read and ignored.
          if (scale > 0) fraction += (t[p] - '0') * scale;
          scale /= 10;
          ++p;
          ++n;
        }
        if (n == 0) return false;
      }
    }
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int64_t offsetSeconds = 0;
  bool hasOffset = false;
  if (hasTime && lit('Z')) {
    hasOffset = true;
  } else if (hasTime && p < t.size() && (t[p] == '+' || t[p] == '-')) {
    int sign = t[p] == '-' ? -1 : 1;
    ++p;
    int oh, om;
    if (!digits(2, oh) || !lit(':') || !digits(2, om)) return false;
    offsetSeconds = sign * (oh * 3600 + om * 60);
    hasOffset = true;
  }
  if (p != t.size()) return false;
  try {
    // The constructor checks the ranges: digits such as month 13 throw std::out_of_range and count
    // as no match.
    DateTime v(y, mo, d, h, mi, s, kind);
    v = v.AddTicks(fraction);
    // Local time minus its offset is UTC: 12:00+08:00 becomes 04:00 UTC, then the device's local
    // time. Without an offset the fields stay as written, with kind Unspecified.
    if (hasOffset) v = v.AddTicks(-offsetSeconds * DateTime::kTicksPerSecond).WithKind(DateTimeKind::Utc).ToLocalTime();
    out = v;
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}
}  // namespace

std::string TimeCrossPlatformHelper::Format(const DateTime& dt, std::string_view pattern, const DateCulture& culture) {
  std::string out;
  for (std::string_view tok : Tokens(pattern)) {
    char c = tok[0];
    size_t n = tok.size();
    // Hours 0 and 12 both show as 12, and 15 as 3.
    int h12 = dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12;
    switch (c) {
      case 'M': out += Pad(dt.Month(), n); break;
      case 'd': out += Pad(dt.Day(), n); break;
      case 'y': out += Pad(dt.Year(), n); break;
      case 'h': out += Pad(h12, n); break;
      case 'H': out += Pad(dt.Hour(), n); break;
      case 'm': out += Pad(dt.Minute(), n); break;
      case 's': out += Pad(dt.Second(), n); break;
      case 't': out += dt.Hour() < 12 ? culture.amDesignator : culture.pmDesignator; break;
      default: out += tok; break;
    }
  }
  return out;
}

bool TimeCrossPlatformHelper::TryParseExact(std::string_view text, std::string_view pattern, const DateCulture& culture,
                                            DateTimeKind kind, DateTime& out) {
  // Fields the pattern does not name keep these values, so M/d/yyyy gives midnight.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool hour12 = false;
  int mark = 0;  // 0 none, 1 AM, 2 PM
  size_t pos = 0;
  for (std::string_view tok : Tokens(pattern)) {
    char c = tok[0];
    int v = 0;
    switch (c) {
      case 'M':
      case 'd':
      case 'y':
      case 'h':
      case 'H':
      case 'm':
      case 's':
        if (!ReadNumber(text, pos, tok.size(), v)) return false;
        if (c == 'M') month = v;
        else if (c == 'd') day = v;
        else if (c == 'y') year = v;
        else if (c == 'h') hour = v, hour12 = true;
        else if (c == 'H') hour = v;
        else if (c == 'm') minute = v;
        else second = v;
        break;
      case 't': {
        auto matches = [&](const std::string& d) {
          // pos never exceeds the text's length, since it grows only by matched characters; at the
          // end substr gives an empty view and the match fails.
          return !d.empty() && EqualsIgnoreCase(text.substr(pos, d.size()), d);
        };
        if (matches(culture.amDesignator)) {
          mark = 1;
          pos += culture.amDesignator.size();
        } else if (matches(culture.pmDesignator)) {
          mark = 2;
          pos += culture.pmDesignator.size();
        } else {
          return false;
        }
        break;
      }
      default:
        if (text.substr(pos, tok.size()) != tok) return false;
        pos += tok.size();
        break;
    }
  }
  if (pos != text.size()) return false;
  // A 12-hour clock without a day half reads as the morning.
  if (hour12 && mark == 0) mark = 1;
  // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. An hour such as 13 in a 12-hour pattern
  // fails, which lets a later H pattern in the caller's list read it.
  if (mark != 0) {
    if (hour > 12) return false;
    if (mark == 1 && hour == 12) hour = 0;
    if (mark == 2 && hour < 12) hour += 12;
  }
  try {
    out = DateTime(year, month, day, hour, minute, second, kind);
  } catch (const std::out_of_range&) {
    return false;
  }
  return true;
}

DateTime TimeCrossPlatformHelper::Parse(const std::string& text, const DateCulture& culture) {
  std::string t = Trim(text);
  DateTime out;
  // ISO text can carry an offset, which the patterns below have no token for.
  if (TryParseIso(t, out)) return out;
  static const char* kForms[] = {
      "M/d/yyyy h:mm:ss tt", "M/d/yyyy h:mm tt", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy",
      "M-d-yyyy h:mm:ss tt", "M-d-yyyy H:mm:ss", "M-d-yyyy",        "yyyy/M/d H:mm:ss", "yyyy/M/d H:mm",
      "yyyy/M/d",            "yyyy-M-d H:mm:ss", "yyyy-M-d H:mm",   "yyyy-M-d",
  };
  // The first match wins and month-first forms lead: 5/6/2024 is 6 May. 2024/5/6 fails them
  // because M takes at most two digits and then finds no slash.
  for (const char* f : kForms)
    if (TryParseExact(t, f, culture, DateTimeKind::Unspecified, out)) return out;
  throw DateFormatError("String '" + text + "' was not recognized as a valid DateTime.");
}

std::string TimeCrossPlatformHelper::ToStringUSFormat(const DateTime& dateTime, bool useUTC) {
  DateTime dt = useUTC ? dateTime.ToUniversalTime() : dateTime;
  // 15:04:09 on 5 March 2024 gives 3/5/2024 3:04:09 PM; fractions of a second are not kept.
  return Format(dt, kStoredForm, US_CULTURE);
}

DateTime TimeCrossPlatformHelper::ParseUSFormat(const std::string& text, bool assumeLocalTime) {
  if (text.empty()) throw std::invalid_argument("日期字符串不能为空");
  DateTime out;
  DateTimeKind kind = assumeLocalTime ? DateTimeKind::Local : DateTimeKind::Unspecified;
  if (TryParseExact(text, kStoredForm, US_CULTURE, kind, out)) return out;
  return TryParseUSFormatVariants(text);
}

DateTime TimeCrossPlatformHelper::TryParseUSFormatVariants(const std::string& text) {
  engine::Log::Warning("标准解析失败，尝试变体格式: " + text);
  static const char* kVariants[] = {
      "M/d/yyyy h:mm:ss tt", "MM/dd/yyyy hh:mm:ss tt", "M/d/yyyy h:mm:ss", "M/d/yyyy H:mm:ss",
      "MM/dd/yyyy",          "M/d/yyyy h:mm tt",       "M/d/yyyy",
  };
  DateTime out;
  for (const char* f : kVariants)
    if (TryParseExact(text, f, US_CULTURE, DateTimeKind::Unspecified, out)) return out;
  if (TryParseExact(text, kStoredForm, INVARIANT_CULTURE, DateTimeKind::Unspecified, out)) return out;
  engine::Log::Warning("所有解析尝试失败，使用通用解析: " + text);
  // Parse trims first, so text with spaces around it, which fails every exact form above, can
  // still be read; it throws DateFormatError when nothing fits.
  return Parse(text, US_CULTURE);
}
