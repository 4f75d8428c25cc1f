#include "panels/common/PlainDecimal.h"

#include <charconv>

std::string PlainDecimal(float value) {
  // Fixed notation without a precision is the shortest round-trip form; a float needs at most
  // 39 digits before the point and 45 after it, with a sign.
  char buf[96];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}
