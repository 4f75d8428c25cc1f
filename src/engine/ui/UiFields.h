#pragma once
// Template field codecs of the UI toolkit: enumerations by name or number.
#include <string>
#include <vector>

#include "engine/reflect/Fields.h"

namespace engine {

// Reads an enumeration given as its number or as one of `names` (index = value); false
// (error logged) when it is neither.
bool ReadEnumIndex(const Json& j, long long& out, const std::vector<std::string>& names, ResolveContext& ctx);

template <typename E>
void ReadEnumByName(const Json& j, E& out, const std::vector<std::string>& names, ResolveContext& ctx) {
  long long v = 0;
  if (ReadEnumIndex(j, v, names, ctx)) out = static_cast<E>(v);
}

template <>
struct FieldCodec<Rect> {
  // [x, y, width, height] or {"x", "y", "width", "height"}.
  static void Read(const Json& j, Rect& out, ResolveContext& ctx);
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
