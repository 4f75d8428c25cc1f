#pragma once
// A template field naming an asset by address (a JSON string), instantiated on request. Its
// identifier is the last part of the address without the extension: the name a panel made
// from it carries.
#include <functional>
#include <string>

#include "engine/reflect/Fields.h"

namespace engine {

class GameObject;

class AssetReference {
 public:
  std::string address;

  std::string identifier() const;
  bool empty() const { return address.empty(); }
  // Loads the template and builds it under `parent` in a later frame; `failed` runs instead
  // (in the frame the answer would have come) when the asset is missing, unreadable or not a
  // template, or when `parent` is gone by then.
  void InstantiateAsync(GameObject* parent, std::function<void(GameObject*)> done, std::function<void()> failed) const;
};

template <>
struct FieldCodec<AssetReference> {
  static void Read(const Json& j, AssetReference& out, ResolveContext& ctx) {
    FieldCodec<std::string>::Read(j, out.address, ctx);
  }
};

}  // namespace engine
