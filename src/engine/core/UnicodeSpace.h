#pragma once
// White space of Unicode at the ends of a UTF-8 text: what a player types around a value,
// including the full-width space (U+3000) of a Chinese input method.
#include <string>
#include <string_view>

namespace engine {

// The text without the white space (Unicode's White_Space property) at its two ends. Bytes
// that are not valid UTF-8 count as text and stay.
std::string TrimUnicodeSpace(std::string_view text);

}  // namespace engine
