/*
 * Reads a typed number strictly: unless the whole text fits, the parser logs a warning and returns
 * no value. ParseInt leaves the range to from_chars, while ParseBig checks the characters itself
 * before GMP sees them.
 */
#include "ui/DeveloperInput.h"

#include <charconv>

#include "engine/platform/Log.h"

namespace developer_input {
namespace {
void Warn(const std::string& text, const std::string& field) {
  engine::Log::Warningf("The developer input {} is not a whole number: \"{}\"; nothing was done", field, text);
}

bool AllDigits(const std::string& text) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  // A lone minus sign and an empty text both end here.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}
}  // namespace

std::optional<int32_t> ParseInt(const std::string& text, const std::string& field) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // "12a" reads as 12 but stops short of the end, so it is refused.
  if (text.empty() || ec != std::errc() || p != end) {
    Warn(text, field);
    return std::nullopt;
  }
  return v;
}

std::optional<mpz_class> ParseBig(const std::string& text, const std::string& field) {
  // GMP's own reader skips white space inside the number; only plain digits count here.
  if (!AllDigits(text)) {
    Warn(text, field);
    return std::nullopt;
  }
  return mpz_class(text, 10);
}

}  // namespace developer_input
