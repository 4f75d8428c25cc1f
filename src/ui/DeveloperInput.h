#pragma once
// Numbers typed into the developer tools. A malformed number is a tester's slip: one warning
// line names the field, and the caller leaves its operation undone.
#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>

namespace developer_input {

// A whole decimal int (an optional minus sign, digits only, within the int's range).
std::optional<int32_t> ParseInt(const std::string& text, const std::string& field);
// A whole decimal number of any size (an optional minus sign, digits only).
std::optional<mpz_class> ParseBig(const std::string& text, const std::string& field);

}  // namespace developer_input
