#pragma once
// The type registry: class name, factory, template fields and bindable methods of every
// component. Each component describes itself in one short block beside its class:
//
//   REGISTER_COMPONENT(Enter, engine::Component) {
//     type.Field("loadSceneName", &Enter::loadSceneName);
//     type.Method("LoadSceneAsync", &Enter::LoadSceneAsync);
//   }
//
// The block defines engine::RegisterComponent<Enter>(); nothing runs it until its layer's
// registration function lists the class (engine::RegisterComponents<Enter, ...>()), so no
// registration depends on a static initialiser the linker may drop.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
struct ResolveContext;

using FieldReader = std::function<void(Component*, const Json&, ResolveContext&)>;

struct MethodInfo {
  bool takesText = false;
  std::function<void(Component*, const std::string*)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::map<std::string, FieldReader> fields;
  std::map<std::string, MethodInfo> methods;

  const FieldReader* FindField(const std::string& field) const;
  const MethodInfo* FindMethod(const std::string& method) const;
  const TypeInfo* Base() const;
  bool IsA(const std::type_index& t) const;
};

template <typename T>
struct FieldCodec;  // Read(const Json&, T&, ResolveContext&)

template <typename Cls>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename F, typename Owner>
  TypeBuilder& Field(const char* name, F Owner::*member) {
    info_.fields[name] = [member](Component* c, const Json& j, ResolveContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<Cls*>(c)->*member, ctx);
    };
    return *this;
  }

  // Methods with no argument or one text argument; a result is ignored.
  template <typename M>
  TypeBuilder& Method(const char* name, M method) {
    MethodInfo mi;
    if constexpr (std::is_invocable_v<M, Cls*>) {
      mi.takesText = false;
      mi.call = [method](Component* c, const std::string*) { (static_cast<Cls*>(c)->*method)(); };
    } else {
      static_assert(std::is_invocable_v<M, Cls*, std::string>, "bindable methods take nothing or one text");
      mi.takesText = true;
      mi.call = [method](Component* c, const std::string* arg) {
        (static_cast<Cls*>(c)->*method)(arg ? *arg : std::string());
      };
    }
    info_.methods[name] = std::move(mi);
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  // A class registered again under its name is left as it is (registration functions may
  // run twice); another class under a taken name is an error.
  template <typename Cls, typename Base>
  static void Register(const char* name, void (*describe)(TypeBuilder<Cls>&)) {
    TypeInfo* info = Add(name, typeid(Cls), typeid(Base));
    if (!info) return;
    if constexpr (std::is_default_constructible_v<Cls> && !std::is_abstract_v<Cls>)
      info->create = [] { return std::unique_ptr<Component>(new Cls()); };
    TypeBuilder<Cls> b(*info);
    describe(b);
  }

  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(const std::type_index& type);
  // The registered name of a dynamic type, or its demangled C++ name.
  static std::string NameOf(const std::type_info& type);
  static std::vector<const TypeInfo*> All();

 private:
  // Null when the name is already taken.
  static TypeInfo* Add(const char* name, const std::type_info& type, const std::type_info& base);
};

// Registers one component class: defined by the REGISTER_COMPONENT block beside the class.
template <typename Cls>
void RegisterComponent();

// Registers the listed component classes (a layer's list of its classes).
template <typename... Cls>
void RegisterComponents() {
  (RegisterComponent<Cls>(), ...);
}

// Calls a bindable method by name on the first component of `obj` that has it (like the
// message a frame animation event sends). Returns false when no component has it.
bool SendMessage(GameObject* obj, const std::string& method, const std::string* arg);

}  // namespace engine

#define ENGINE_CONCAT2(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT2(a, b)
#define REGISTER_COMPONENT_NAMED(Cls, Name, Base)                                                     \
  static void ENGINE_CONCAT(engine_describe_, __LINE__)(::engine::TypeBuilder<Cls> & type);          \
  template <>                                                                                         \
  void ::engine::RegisterComponent<Cls>() {                                                           \
    ::engine::TypeRegistry::Register<Cls, Base>(Name, &ENGINE_CONCAT(engine_describe_, __LINE__));    \
  }                                                                                                   \
  static void ENGINE_CONCAT(engine_describe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Cls> & type)
#define REGISTER_COMPONENT(Cls, Base) REGISTER_COMPONENT_NAMED(Cls, #Cls, Base)
