/*
 * Turns template JSON into enumeration indexes and rectangles, logging through the resolve context
 * when a value does not fit.
 */
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

namespace engine {

// `out` is written only on success, so callers keep their old value on an error. Names match
// exactly, including case, and a number such as 1.0 is refused because it is not stored as an
// integer.
bool ReadEnumIndex(const Json& j, long long& out, const std::vector<std::string>& names, ResolveContext& ctx) {
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v >= 0 && v < static_cast<long long>(names.size())) {
      out = v;
      return true;
    }
    ctx.Error("enumeration value out of range");
    return false;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        out = static_cast<long long>(i);
        return true;
      }
    ctx.Error("unknown value \"" + s + "\"");
    return false;
  }
  ctx.Error("expected a name or number for an enumeration");
  return false;
}

void FieldCodec<Rect>::Read(const Json& j, Rect& out, ResolveContext& ctx) {
  // Starts from the current values so that an object may give only some keys: {"width": 50} over
  // (1, 2, 3, 4) gives (1, 2, 50, 4).
  float v[4] = {out.x, out.y, out.width, out.height};
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i)
      if (auto it = j.find(keys[i]); it != j.end() && it->is_number()) v[i] = it->get<float>();
  } else if (!ReadFloats(j, v, 4)) {
    ctx.Error("expected [x, y, width, height]");
    return;
  }
  out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
