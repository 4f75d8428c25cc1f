#pragma once
// Reading template field values: primitives, vectors, colours, lists, enums, references to
// objects and components (by relative path), assets (by address) and bound events.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

class Asset;
std::shared_ptr<Asset> LoadAssetForField(const std::string& address, ResolveContext& ctx);

struct ResolveContext {
  // Relative paths resolve from this object ("" or "." is the object itself) when set;
  // otherwise the first part of a path names one of `roots`.
  GameObject* templateRoot = nullptr;
  std::vector<GameObject*> roots;
  std::vector<std::string>* errors = nullptr;  // every unresolved item, for the content check
  std::string where;                           // "object path [Class.field]" for messages
  std::vector<std::function<void()>> deferred;  // references resolved once the tree exists

  void Error(const std::string& message);
  // Content that names a component class, a field or a bound method this build does not
  // register: an error that also stops the run (World::Fail), since such a game would
  // silently do nothing.
  void Unregistered(const std::string& message);
  GameObject* ResolvePath(const std::string& path);
};

// One persistent binding: a method of a component of some object, with an optional text.
struct Binding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  bool hasArg = false;
  std::string arg;
};

// Listeners added at run time, removed by id, called in the order they were added, each
// behind the exception barrier. Calls go over a copy: a listener may remove itself.
template <typename... Args>
class ListenerList {
 public:
  int Add(std::function<void(Args...)> fn) {
    int id = nextId_++;
    list_.emplace_back(id, std::move(fn));
    return id;
  }
  void Remove(int id) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
      if (it->first == id) {
        list_.erase(it);
        return;
      }
  }
  void Clear() { list_.clear(); }
  size_t size() const { return list_.size(); }
  void Call(Args... args) const {
    auto copy = list_;
    for (auto& [id, fn] : copy)
      if (fn) Guard("listener", nullptr, [&] { fn(args...); });
  }

 private:
  int nextId_ = 1;
  std::vector<std::pair<int, std::function<void(Args...)>>> list_;
};

// An event with bindings from templates and listeners added at run time. Bindings run
// first, then the listeners.
class BoundEvent {
 public:
  std::vector<Binding> bindings;

  int AddListener(std::function<void()> fn) { return listeners_.Add(std::move(fn)); }
  void RemoveListener(int id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke();

 private:
  ListenerList<> listeners_;
};

void ReadBinding(const Json& j, Binding& out, ResolveContext& ctx);

// The codecs below keep every use of the JSON value in Fields.cpp, behind the helpers
// declared here: a file with a REGISTER_COMPONENT block then compiles without the full JSON
// header.

// Numbers of any arithmetic type; an error unless `j` is a number.
template <typename T>
void ReadNumber(const Json& j, T& out, ResolveContext& ctx);  // defined for every arithmetic type
// The integer of an enumeration field; false (error logged) unless `j` is an integer.
bool ReadEnumInteger(const Json& j, long long& out, ResolveContext& ctx);
// The size of a list field; false (error logged) unless `j` is an array.
bool ReadListSize(const Json& j, size_t& size, ResolveContext& ctx);
const Json& ListItem(const Json& j, size_t i);
// The path of an object reference; false for null, and (error logged) for a wrong shape.
bool ReadRefPath(const Json& j, std::string& path, ResolveContext& ctx);
// The asset an asset field names, loaded; empty for null, a wrong shape (error logged) or a
// missing asset. `address` gets the address read.
std::shared_ptr<Asset> ReadAssetField(const Json& j, std::string& address, ResolveContext& ctx);

template <typename T>
struct FieldCodec {
  static void Read(const Json& j, T& out, ResolveContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      long long v = 0;
      if (ReadEnumInteger(j, v, ctx)) out = static_cast<T>(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
      ReadNumber(j, out, ctx);
    } else {
      static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
    }
  }
};

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, ResolveContext& ctx);
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ResolveContext& ctx);
};

bool ReadFloats(const Json& j, float* out, int n);

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, ResolveContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, ResolveContext& ctx);
};
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& j, Vec4& out, ResolveContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, ResolveContext& ctx);
};
template <>
struct FieldCodec<BoundEvent> {
  static void Read(const Json& j, BoundEvent& out, ResolveContext& ctx);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ResolveContext& ctx) {
    size_t n = 0;
    if (!ReadListSize(j, n, ctx)) return;
    // Sized first: deferred references keep the element addresses.
    out.clear();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) FieldCodec<T>::Read(ListItem(j, i), out[i], ctx);
  }
};

// Object and component references: {"ref": "relative/path"} or null.
template <typename T>
void ReadObjectRef(const Json& j, T*& out, ResolveContext& ctx) {
  out = nullptr;
  std::string path;
  if (!ReadRefPath(j, path, ctx)) return;
  std::string where = ctx.where;
  ctx.deferred.push_back([&out, path, where, &ctx] {
    GameObject* g = ctx.ResolvePath(path);
    if (!g) {
      ctx.Error(where + ": no object at \"" + path + "\"");
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      out = g;
    } else {
      out = g->GetComponent<T>();
      if (!out) ctx.Error(where + ": object \"" + path + "\" has no " + TypeRegistry::NameOf(typeid(T)));
    }
  });
}

template <typename T>
struct FieldCodec<T*> {
  static void Read(const Json& j, T*& out, ResolveContext& ctx) {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>);
    ReadObjectRef(j, out, ctx);
  }
};

template <typename T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& out, ResolveContext& ctx) {
    // Resolve into a raw slot that lives as long as the context, then take the handle.
    auto slot = std::make_shared<T*>(nullptr);
    ReadObjectRef(j, *slot, ctx);
    ctx.deferred.push_back([&out, slot] { out = Ref<T>(*slot); });
  }
};

// Assets by address: "Address/of/asset.png" or {"asset": "..."}.
template <typename T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Read(const Json& j, std::shared_ptr<T>& out, ResolveContext& ctx) {
    out.reset();
    std::string address;
    auto a = ReadAssetField(j, address, ctx);
    if (!a) return;
    out = std::dynamic_pointer_cast<T>(a);
    if (!out) ctx.Error("asset \"" + address + "\" is not a " + TypeRegistry::NameOf(typeid(T)));
  }
};

}  // namespace engine
