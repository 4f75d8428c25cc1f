/*
 * Turns a colour text into a Color: what follows a '#' goes to Color::TryParseHex, and anything
 * else is looked up in a fixed table of names.
 */
#include "engine/ui/ColorUtility.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

bool ColorUtility::TryParseHtmlString(const std::string& text, Color& out) {
  if (text.empty()) return false;
  if (text[0] == '#') {
    std::string hex = text.substr(1);
    // The short forms double each digit, so "#f80" becomes "ff8800" and a fourth digit widens to
    // the alpha pair. Other lengths pass unchanged for TryParseHex to judge.
    if (hex.size() == 3 || hex.size() == 4) {
      std::string wide;
      for (char ch : hex) {
        wide += ch;
        wide += ch;
      }
      hex = wide;
    }
    return Color::TryParseHex(hex, out);
  }
  static const std::map<std::string, Color> names = {
      {"red", {1, 0, 0, 1}},          {"cyan", {0, 1, 1, 1}},          {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, 0.627451f, 1}}, {"lightblue", {0.678431f, 0.847059f, 0.901961f, 1}},
      {"purple", {0.501961f, 0, 0.501961f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
      {"fuchsia", {1, 0, 1, 1}},      {"magenta", {1, 0, 1, 1}},       {"white", {1, 1, 1, 1}},
      {"silver", {0.752941f, 0.752941f, 0.752941f, 1}}, {"grey", {0.501961f, 0.501961f, 0.501961f, 1}},
      {"gray", {0.501961f, 0.501961f, 0.501961f, 1}}, {"black", {0, 0, 0, 1}}, {"orange", {1, 0.647059f, 0, 1}},
      {"brown", {0.647059f, 0.164706f, 0.164706f, 1}}, {"maroon", {0.501961f, 0, 0, 1}},
      {"green", {0, 0.501961f, 0, 1}}, {"olive", {0.501961f, 0.501961f, 0, 1}}, {"navy", {0, 0, 0.501961f, 1}},
      {"teal", {0, 0.501961f, 0.501961f, 1}}, {"aqua", {0, 1, 1, 1}}, {"clear", {0, 0, 0, 0}},
  };
  // The table's keys are lower case, so "Red" finds "red". The whole text must match: a space
  // around the name makes the lookup fail and leaves `out` untouched.
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  auto it = names.find(lower);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

}  // namespace engine
