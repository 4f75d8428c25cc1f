#pragma once
// Template field codecs of the UI toolkit: enumerations by name or number.
#include <string>
#include <vector>

#include "engine/reflect/Fields.h"

namespace engine {

// Reads an enumeration given as its number or as one of `names` (index = value).
template <typename E>
void ReadEnumByName(const Json& j, E& out, const std::vector<std::string>& names, ResolveContext& ctx) {
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v >= 0 && v < static_cast<long long>(names.size())) out = static_cast<E>(v);
    else ctx.Error("enumeration value out of range");
    return;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        out = static_cast<E>(i);
        return;
      }
    ctx.Error("unknown value \"" + s + "\"");
    return;
  }
  ctx.Error("expected a name or number for an enumeration");
}

template <>
struct FieldCodec<Rect> {
  // [x, y, width, height] or {"x", "y", "width", "height"}.
  static void Read(const Json& j, Rect& out, ResolveContext& ctx) {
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
};

}  // namespace engine

// Gives enumeration E (values 0, 1, ... in the order of the names) a template codec.
#define UI_ENUM_FIELD(E, ...)                                                                 \
  namespace engine {                                                                          \
  template <>                                                                                 \
  struct FieldCodec<E> {                                                                      \
    static void Read(const Json& j, E& out, ResolveContext& ctx) {                            \
      static const std::vector<std::string> names{__VA_ARGS__};                               \
      ReadEnumByName(j, out, names, ctx);                                                     \
    }                                                                                         \
  };                                                                                          \
  }
