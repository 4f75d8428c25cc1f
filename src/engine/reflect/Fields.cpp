/*
 * Turns JSON template values into field values and reports what does not fit through the
 * ResolveContext. Plain values are written at once, while bindings to other objects are queued in
 * ctx.deferred, because their targets may not exist until the whole tree is built. The queued
 * functions hold references to the context and to their destination, so both must stay in place
 * until the queue has run. BoundEvent::Invoke later calls the methods resolved that way.
 */
#include "engine/reflect/Fields.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::string Located(const std::string& where, const std::string& message) {
  // rfind with position 0 tests only for a prefix. Deferred resolvers put the location in the
  // message themselves, and this keeps it from appearing twice.
  return where.empty() || message.rfind(where, 0) == 0 ? message : where + ": " + message;
}
}  // namespace

void ResolveContext::Error(const std::string& message) {
  std::string text = Located(where, message);
  if (errors) errors->push_back(text);
  Log::Error("Template: " + text);
}

void ResolveContext::Unregistered(const std::string& message) {
  Error(message);
  // Without a current World there is no run to stop, and the error is only logged and collected.
  if (World* world = World::Find()) world->Fail(Located(where, message));
}

GameObject* ResolveContext::ResolvePath(const std::string& path) {
  if (templateRoot) {
    if (path.empty() || path == ".") return templateRoot;
    return templateRoot->FindChild(path);
  }
  size_t slash = path.find('/');
  // Without a slash, substr gets npos and takes the whole path. "Canvas/Panel/Ok" gives the root
  // name "Canvas" and leaves "Panel/Ok" for FindChild.
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->name() != first) continue;
    if (slash == std::string::npos) return r;
    // Roots may share a name, so a root that lacks the child does not end the search.
    if (GameObject* g = r->FindChild(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

// An array must hold exactly n numbers, while an object may leave out keys, whose slots keep what
// the caller put there. A failure can come after some slots are written, so callers pass a
// temporary array with defaults and copy it on success. n must not exceed 4, the number of keys.
bool ReadFloats(const Json& j, float* out, int n) {
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z", "w"};
    for (int i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it != j.end() && it->is_number()) out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

template <typename T>
void ReadNumber(const Json& j, T& out, ResolveContext& ctx) {
  if (j.is_number()) out = j.get<T>();
  else ctx.Error("expected a number");
}
// The template body is visible only in this file, so each arithmetic type needs its instantiation
// here; a field of a type left out would fail to link.
template void ReadNumber(const Json&, char&, ResolveContext&);
template void ReadNumber(const Json&, signed char&, ResolveContext&);
template void ReadNumber(const Json&, unsigned char&, ResolveContext&);
template void ReadNumber(const Json&, short&, ResolveContext&);
template void ReadNumber(const Json&, unsigned short&, ResolveContext&);
template void ReadNumber(const Json&, int&, ResolveContext&);
template void ReadNumber(const Json&, unsigned&, ResolveContext&);
template void ReadNumber(const Json&, long&, ResolveContext&);
template void ReadNumber(const Json&, unsigned long&, ResolveContext&);
template void ReadNumber(const Json&, long long&, ResolveContext&);
template void ReadNumber(const Json&, unsigned long long&, ResolveContext&);
template void ReadNumber(const Json&, float&, ResolveContext&);
template void ReadNumber(const Json&, double&, ResolveContext&);
template void ReadNumber(const Json&, long double&, ResolveContext&);

bool ReadEnumInteger(const Json& j, long long& out, ResolveContext& ctx) {
  // The test is on the JSON type, not the value: 2 passes, 2.0 is refused.
  if (!j.is_number_integer()) {
    ctx.Error("expected an integer for an enumeration");
    return false;
  }
  out = j.get<long long>();
  return true;
}

void FieldCodec<bool>::Read(const Json& j, bool& out, ResolveContext& ctx) {
  if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number()) out = j.get<double>() != 0;
  else ctx.Error("expected true or false");
}

void FieldCodec<std::string>::Read(const Json& j, std::string& out, ResolveContext& ctx) {
  if (j.is_string()) out = j.get<std::string>();
  else ctx.Error("expected a text");
}

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, ResolveContext& ctx) {
  float v[2] = {0, 0};
  if (ReadFloats(j, v, 2)) out = {v[0], v[1]};
  else ctx.Error("expected [x, y]");
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, ResolveContext& ctx) {
  float v[3] = {0, 0, 0};
  // Two numbers are enough for a Vec3: [3, 4] becomes (3, 4, 0). A pair with a non-number falls
  // through to the next test, fails there on its size and is reported.
  if (j.is_array() && j.size() == 2 && ReadFloats(j, v, 2)) out = {v[0], v[1], 0};
  else if (ReadFloats(j, v, 3)) out = {v[0], v[1], v[2]};
  else ctx.Error("expected [x, y, z]");
}

void FieldCodec<Vec4>::Read(const Json& j, Vec4& out, ResolveContext& ctx) {
  float v[4] = {0, 0, 0, 0};
  if (ReadFloats(j, v, 4)) out = {v[0], v[1], v[2], v[3]};
  else ctx.Error("expected [x, y, z, w]");
}

bool ReadListSize(const Json& j, size_t& size, ResolveContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list");
    return false;
  }
  size = j.size();
  return true;
}

// Returns a reference into j, so j must outlive its use, and i must be below the size from
// ReadListSize.
const Json& ListItem(const Json& j, size_t i) { return j[i]; }

bool ReadRefPath(const Json& j, std::string& path, ResolveContext& ctx) {
  // Null is a valid way to say "no reference", so it returns false without an error.
  if (j.is_null()) return false;
  if (j.is_object() && j.contains("ref") && j["ref"].is_string()) path = j["ref"].get<std::string>();
  else if (j.is_string()) path = j.get<std::string>();
  else {
    ctx.Error("expected {\"ref\": path}");
    return false;
  }
  return true;
}

std::shared_ptr<Asset> ReadAssetField(const Json& j, std::string& address, ResolveContext& ctx) {
  if (j.is_null()) return nullptr;
  // The address is handed out before loading, so the caller can name it if the asset proves to be
  // of another type.
  if (j.is_string()) address = j.get<std::string>();
  else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) address = j["asset"].get<std::string>();
  else {
    ctx.Error("expected an asset address");
    return nullptr;
  }
  return LoadAssetForField(address, ctx);
}

void FieldCodec<Color>::Read(const Json& j, Color& out, ResolveContext& ctx) {
  if (j.is_string()) {
    if (!Color::TryParseHex(j.get<std::string>(), out)) ctx.Error("bad colour \"" + j.get<std::string>() + "\"");
    return;
  }
  // The fourth slot stays 1 when only three numbers are given: [0.5, 0, 0] becomes (0.5, 0, 0, 1).
  float v[4] = {1, 1, 1, 1};
  if (j.is_array() && (j.size() == 3 || j.size() == 4) && ReadFloats(j, v, static_cast<int>(j.size()))) {
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Error("expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]");
}

// Checks the shape and reads the texts at once, then queues the search for object, class and
// method. Target and method are set together at the very end of a successful search; after any
// error the method keeps its null default and Invoke passes over the binding.
void ReadBinding(const Json& j, Binding& out, ResolveContext& ctx) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
    ctx.Error("a binding needs {\"target\", \"component\", \"method\"}");
    return;
  }
  std::string target = j.value("target", std::string());
  std::string cls = j.value("component", std::string());
  std::string method = j["method"].get<std::string>();
  out.hasArg = j.contains("arg");
  if (out.hasArg) {
    if (!j["arg"].is_string()) {
      ctx.Error("a binding's arg is a text");
      return;
    }
    out.arg = j["arg"].get<std::string>();
  }
  // Copied now, since ctx.where may name another field by the time the queue runs.
  std::string where = ctx.where;
  ctx.deferred.push_back([&out, target, cls, method, where, &ctx] {
    GameObject* g = ctx.ResolvePath(target);
    if (!g) {
      ctx.Error(where + ": binding target \"" + target + "\" not found");
      return;
    }
    const TypeInfo* want = cls.empty() ? nullptr : TypeRegistry::Find(cls);
    if (!cls.empty() && !want) {
      ctx.Unregistered(where + ": binding component class " + cls + " is not registered");
      return;
    }
    for (auto& c : g->components()) {
      const TypeInfo* t = TypeRegistry::Find(std::type_index(typeid(*c)));
      // An empty class name accepts any registered component; a given one also accepts classes
      // derived from it.
      if (!t || (want && !t->IsA(want->type))) continue;
      const MethodInfo* m = t->FindMethod(method);
      if (!m) continue;
      // The first component that has the method decides. A mismatch in the argument ends the
      // search, even if a later component would fit.
      if (m->takesText != out.hasArg) {
        ctx.Error(where + ": binding " + cls + "." + method + (m->takesText ? " needs a text arg" : " takes no arg"));
        return;
      }
      out.target = Ref<Component>(c.get());
      out.method = m;
      return;
    }
    ctx.Unregistered(where + ": binding method " + (cls.empty() ? "" : cls + ".") + method + " not found on \"" + target +
              "\"");
  });
}

void FieldCodec<BoundEvent>::Read(const Json& j, BoundEvent& out, ResolveContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of bindings");
    return;
  }
  out.bindings.clear();
  // Sized before any binding is read, because each queued function keeps the address of its
  // element; growing the list one by one could move them.
  out.bindings.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) ReadBinding(j[i], out.bindings[i], ctx);
}

void BoundEvent::Invoke() {
  for (auto& b : bindings) {
    Component* c = b.target.get();
    // Skips a binding that was not resolved or whose target is null, and goes on with the rest.
    if (!c || !b.method) continue;
    const MethodInfo* m = b.method;
    const std::string* arg = b.hasArg ? &b.arg : nullptr;
    // Each binding gets its own barrier, so an exception in one does not keep the next from
    // running.
    Guard("binding", c, [&] { m->call(c, arg); });
  }
  listeners_.Call();
}

}  // namespace engine
