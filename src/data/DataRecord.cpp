#include "data/DataRecord.h"

#include <charconv>
#include <cmath>

namespace data_record {

void AppendString(std::string& out, std::string_view text) {
  // The escapes of the object mapper, so both writers give the same text.
  static const char* kHex = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void AppendInt(std::string& out, int64_t value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void AppendFloat(std::string& out, float value) {
  // A document holds no NaN or infinity (reading refuses them); should one be computed, the
  // field is written as 0 rather than as text no reader accepts.
  if (!std::isfinite(value)) value = 0;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  size_t exp = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, exp);
  out += mantissa;
  if (mantissa.find('.') == std::string_view::npos) out += ".0";
  if (exp != std::string_view::npos) out += text.substr(exp);
}

std::string IntError(const nlohmann::json& j, int64_t lo, int64_t hi) {
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(hi)) return "beyond the range of its field";
    return {};
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) return "beyond the range of its field";
    return {};
  }
  if (j.is_number_float()) return "not a whole number";
  return "not a number";
}

}  // namespace data_record
