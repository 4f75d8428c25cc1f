/*
 * Holds the process-wide table of component classes and answers lookups by name and by C++ type.
 * Field and method searches start at a class and climb through its registered bases, so a derived
 * entry hides a base entry of the same name. GameObject::AddComponentByName and SendMessage build
 * on these lookups to create components and call their methods from text.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  // Points into the objects owned by byName; they are held by unique_ptr, so their addresses stay
  // valid as the map grows.
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

TypeInfo* TypeRegistry::Add(const char* name, const std::type_info& type, const std::type_info& base) {
  auto& r = Reg();
  // For a new name, operator[] inserts an empty slot, which is filled below; a filled slot means
  // the name is taken.
  auto& slot = r.byName[name];
  if (slot) {
    if (slot->type != std::type_index(type))
      Log::Error(std::string("Two component classes registered under one name: ") + name);
    return nullptr;
  }
  slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  slot->base = base;
  r.byType[type] = slot.get();
  return slot.get();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& r = Reg();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_index& type) {
  auto& r = Reg();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(const std::type_info& type) {
  if (auto* t = Find(std::type_index(type))) return t->name;
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : type.name();
  // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
  // null after a failure.
  std::free(d);
  return out;
}

// The scene's objects answer by class name through the registry, which knows the names.
std::string Component::ClassName() const { return TypeRegistry::NameOf(typeid(*this)); }

Component* GameObject::AddComponentByName(const std::string& className) {
  const TypeInfo* t = TypeRegistry::Find(className);
  // A class without a factory, such as an abstract one, gives null just like an unknown name.
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  // Taken before the move, which leaves c empty.
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : Reg().byName) out.push_back(t.get());
  return out;
}

const TypeInfo* TypeInfo::Base() const { return TypeRegistry::Find(base); }

const FieldReader* TypeInfo::FindField(const std::string& field) const {
  // The climb ends at the first base that is not registered, where Base() gives null.
  for (const TypeInfo* t = this; t; t = t->Base()) {
    auto it = t->fields.find(field);
    if (it != t->fields.end()) return &it->second;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    auto it = t->methods.find(method);
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

bool TypeInfo::IsA(const std::type_index& t) const {
  for (const TypeInfo* i = this; i; i = i->Base())
    if (i->type == t) return true;
  return false;
}

bool SendMessage(GameObject* obj, const std::string& method, const std::string* arg) {
  if (!obj) return false;
  for (auto& c : obj->components()) {
    const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(*c)));
    if (!t) continue;
    if (const MethodInfo* m = t->FindMethod(method)) {
      Component* comp = c.get();
      Guard(method.c_str(), comp, [&] { m->call(comp, arg); });
      // True means that the method was found, not that the call succeeded; later components are
      // not asked.
      return true;
    }
  }
  return false;
}

}  // namespace engine
