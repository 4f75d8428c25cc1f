#pragma once
// The one reader of the back ends' answers. It parses without exceptions, takes only an object
// at the root and at most 64 levels of nesting, and maps records by member name: a member
// that is missing or of the wrong type keeps the record's default (a 64-bit integer is read
// exactly; a fraction or a number out of the member's range is the wrong type).
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace corvane::reply {

// The answer's root object, or nothing with the reason in `why`.
std::optional<nlohmann::json> ParseObject(const std::string& text, std::string* why);

// The start of an answer for a log line: at most its first 1 KiB (whole characters).
std::string Quote(const std::string& text);

// A member of `obj` into `out` when it is there with the right type; false (and `out`
// unchanged) otherwise.
bool Read(const nlohmann::json& obj, const char* name, int32_t& out);
bool Read(const nlohmann::json& obj, const char* name, int64_t& out);
bool Read(const nlohmann::json& obj, const char* name, std::string& out);
bool Read(const nlohmann::json& obj, const char* name, bool& out);
// The member when it is an object (or an array), else null.
const nlohmann::json* Object(const nlohmann::json& obj, const char* name);
const nlohmann::json* Array(const nlohmann::json& obj, const char* name);

}  // namespace corvane::reply
