#include "engine/platform/JsonParse.h"

namespace engine {
namespace {
// The bracket depth of the text outside strings; for valid JSON it is the nesting depth. The
// parser itself builds deep values without recursion, but much else that walks them recurses.
std::optional<std::string> DepthError(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth)
          return "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(i) + ")";
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

template <typename Json>
std::optional<Json> Parse(std::string_view text, std::string* error, int maxDepth) {
  if (auto why = DepthError(text, maxDepth)) {
    if (error) *error = *why;
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers out of range alike.
    if (error) *error = e.what();
    return std::nullopt;
  }
}
}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
  return Parse<nlohmann::json>(text, error, maxDepth);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error, int maxDepth) {
  return Parse<nlohmann::ordered_json>(text, error, maxDepth);
}

}  // namespace engine
