#pragma once
// The one parse of outside input (preferences, settings, tables, templates, web answers).
// Besides malformed text it refuses numbers beyond double range and nesting past a fixed
// depth, so that no later recursive walk (dump, merge, reports) can run out of stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Tables, settings, preferences and web answers need a handful of levels.
constexpr int kMaxJsonDepth = 64;
// Object trees of templates and scenes nest two levels per generation of children.
constexpr int kMaxTemplateJsonDepth = 256;

// Nothing, with the reason in `error`, when the text is not a JSON value within the limits.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr,
                                        int maxDepth = kMaxJsonDepth);
// The same, keeping the order of object members.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error = nullptr,
                                                       int maxDepth = kMaxJsonDepth);

}  // namespace engine
