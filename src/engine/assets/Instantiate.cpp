/*
 * Builds object trees from JSON nodes in stages. A tree is first made detached, with its
 * components created and their fields read; then the steps queued in the context run against the
 * finished tree, and only then is it attached to its parent. The context's root or roots must be
 * set before the queued steps run, since references are looked up from there. Nested templates go
 * through the same stages in a context of their own. Each object remembers the node and document
 * it came from, which is how a live object can be copied.
 */
#include "engine/assets/Instantiate.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/World.h"

namespace engine {

// Builds detached trees (no Awake/OnEnable until the whole tree is attached).
class TemplateBuilder {
 public:
  explicit TemplateBuilder(ResolveContext& ctx) : ctx_(ctx) {}

  // Returns null after reporting an error, and the caller decides how much is lost: a bad child is
  // left out, a bad root gives no object at all. Depth counts both children and nested templates,
  // so a template that contains itself stops with an error once depth reaches 65 instead of
  // recursing without end.
  std::unique_ptr<GameObject> Build(const Json& node, std::shared_ptr<const Json> doc, int depth = 0) {
    if (depth > 64) {
      ctx_.Error("templates nest too deeply");
      return nullptr;
    }
    if (!node.is_object()) {
      ctx_.Error("a template node is an object");
      return nullptr;
    }
    if (auto it = node.find("template"); it != node.end()) {
      if (!it->is_string()) {
        ctx_.Error("\"template\" is an address");
        return nullptr;
      }
      // The typed load also gives null for an asset of another kind, so an address that leads to a
      // text file is reported as not found.
      auto tmpl = AssetStore::Exists() ? AssetStore::Current().LoadSync<TemplateAsset>(it->get<std::string>()) : nullptr;
      if (!tmpl || !tmpl->doc) {
        ctx_.Error("nested template \"" + it->get<std::string>() + "\" not found");
        return nullptr;
      }
      // The nested template resolves its own references from its own root.
      ResolveContext inner;
      // The nested context writes to the same error list, so the caller sees problems from every
      // level.
      inner.errors = ctx_.errors;
      TemplateBuilder b(inner);
      auto obj = b.Build(*tmpl->doc, tmpl->doc, depth + 1);
      if (!obj) return nullptr;
      inner.templateRoot = obj.get();
      // The queue belongs to `inner`, which ends with this block, so it has to run here, after the
      // nested root is known.
      for (auto& d : inner.deferred) d();
      // Beside "template", only placement, name and active state are taken from the referring
      // node; they override what the nested template set for its root.
      ApplyPlacement(node, *obj);
      if (node.contains("name") && node["name"].is_string()) obj->name_ = node["name"].get<std::string>();
      if (node.contains("active") && node["active"].is_boolean()) obj->activeSelf_ = node["active"].get<bool>();
      return obj;
    }

    std::string name = node.value("name", std::string("GameObject"));
    bool rect = node.contains("rect");
    auto obj = std::unique_ptr<GameObject>(new GameObject(name, rect));
    obj->activeSelf_ = node.value("active", true);
    // Sharing the document keeps the raw node pointer below valid for as long as the object lives,
    // even after the store releases the asset. For a nested template these lead to the nested
    // document, not to the node that refers to it.
    obj->sourceDoc_ = doc;
    obj->sourceNode_ = &node;
    ApplyPlacement(node, *obj);

    if (auto cs = node.find("components"); cs != node.end()) {
      if (!cs->is_array()) ctx_.Error(name + ": \"components\" is a list");
      else
        for (auto& cj : *cs) AddComponent(*obj, cj);
    }
    if (auto ch = node.find("children"); ch != node.end()) {
      if (!ch->is_array()) ctx_.Error(name + ": \"children\" is a list");
      else
        for (auto& cn : *ch) {
          auto child = Build(cn, doc, depth + 1);
          if (!child) continue;
          GameObject* raw = child.get();
          // The parent's list owns the child; parent_ is only a plain pointer back. The raw
          // pointer is taken first because the move empties `child`.
          raw->parent_ = obj.get();
          obj->children_.push_back(std::move(child));
          obj->IndexChild(raw);
        }
    }
    return obj;
  }

 private:
  // Keys that are absent leave the object's values alone, so a node that refers to a nested
  // template changes just what it names.
  void ApplyPlacement(const Json& node, GameObject& obj) {
    ctx_.where = obj.name_;
    if (auto r = node.find("rect"); r != node.end()) {
      RectTransform* rt = obj.rectTransform();
      if (!rt) {
        ctx_.Error(obj.name_ + ": a nested template without a rectangle cannot take \"rect\"");
      } else if (r->is_object()) {
        if (r->contains("anchorMin")) FieldCodec<Vec2>::Read((*r)["anchorMin"], rt->anchorMin, ctx_);
        if (r->contains("anchorMax")) FieldCodec<Vec2>::Read((*r)["anchorMax"], rt->anchorMax, ctx_);
        if (r->contains("pivot")) FieldCodec<Vec2>::Read((*r)["pivot"], rt->pivot, ctx_);
        if (r->contains("sizeDelta")) FieldCodec<Vec2>::Read((*r)["sizeDelta"], rt->sizeDelta, ctx_);
        if (r->contains("anchoredPosition")) FieldCodec<Vec2>::Read((*r)["anchoredPosition"], rt->anchoredPosition, ctx_);
        // Comes after the single values, so stretching has the last word over anchors and offsets
        // given beside it.
        if (r->value("stretch", false)) rt->StretchToParent();
      } else {
        ctx_.Error(obj.name_ + ": \"rect\" is an object");
      }
    }
    Transform* t = obj.transform();
    if (auto p = node.find("position"); p != node.end()) {
      Vec3 v;
      FieldCodec<Vec3>::Read(*p, v, ctx_);
      t->SetLocalPosition(v);
    }
    if (auto s = node.find("scale"); s != node.end()) {
      Vec3 v = Vec3::One();
      // A single number scales all three axes alike: 2 gives (2, 2, 2).
      if (s->is_number()) v = Vec3(s->get<float>(), s->get<float>(), s->get<float>());
      else FieldCodec<Vec3>::Read(*s, v, ctx_);
      t->SetLocalScale(v);
    }
    if (auto r = node.find("rotation"); r != node.end() && r->is_number()) t->SetLocalRotationZ(r->get<float>());
  }

  // An unknown class drops just this component, and an unknown field just that field; the rest of
  // the object is still built.
  void AddComponent(GameObject& obj, const Json& cj) {
    ctx_.where = obj.name_;
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ctx_.Error(obj.name_ + ": a component needs a \"type\"");
      return;
    }
    std::string type = cj["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || !info->create) {
      ctx_.Unregistered(obj.name_ + ": unknown component class \"" + type + "\"");
      return;
    }
    auto c = info->create();
    Component* raw = c.get();
    raw->enabled_ = cj.value("enabled", true);
    // The component gets its owner and joins the object's list before its fields are read, so a
    // field reader is handed a component that already belongs to an object.
    raw->gameObject_ = &obj;
    obj.components_.push_back(std::move(c));
    World::Current().ComponentCreated(raw);
    if (auto fs = cj.find("fields"); fs != cj.end() && fs->is_object()) {
      for (auto& [field, value] : fs->items()) {
        // Marks where an error arose, for example "Door [Lever.speed]" for the field speed of a
        // Lever component on the object Door.
        ctx_.where = obj.name_ + " [" + type + "." + field + "]";
        const FieldReader* reader = info->FindField(field);
        if (!reader) {
          ctx_.Unregistered("unknown field");
          continue;
        }
        (*reader)(raw, value, ctx_);
      }
    }
  }

  ResolveContext& ctx_;
};

static void Attach(std::unique_ptr<GameObject> obj, GameObject* parent) {
  GameObject::AttachBuilt(std::move(obj), parent);
}

static GameObject* InstantiateNode(const Json& node, std::shared_ptr<const Json> doc, GameObject* parent,
                                   const InstantiateOptions& opt) {
  ResolveContext ctx;
  ctx.errors = opt.errors;
  TemplateBuilder b(ctx);
  auto obj = b.Build(node, doc);
  if (!obj) return nullptr;
  ctx.templateRoot = obj.get();
  // References can point at any object of the tree, so they are settled only when the whole tree
  // exists, and before attaching, so that Awake finds them filled in.
  for (auto& d : ctx.deferred) d();
  GameObject* raw = obj.get();
  // Stretching happens before attaching, so the anchors are already set when Awake runs. A world
  // position has to wait, because the local position it leads to depends on the parent.
  if (opt.placement == Placement::Stretch) {
    if (auto* rt = raw->rectTransform()) rt->StretchToParent();
  }
  Attach(std::move(obj), parent);
  // Awake has run by now; a world placement is applied right after, as the caller expects.
  if (opt.placement == Placement::AtWorld) raw->transform()->SetPosition(opt.worldPosition);
  return raw;
}

GameObject* Instantiate(const TemplateAsset& tmpl, GameObject* parent, const InstantiateOptions& opt) {
  if (!tmpl.doc) return nullptr;
  return InstantiateNode(*tmpl.doc, tmpl.doc, parent, opt);
}

GameObject* Instantiate(const nlohmann::json& node, GameObject* parent, const InstantiateOptions& opt) {
  // The objects keep pointers into their document, so the caller's node is copied and need not
  // outlive this call.
  auto doc = std::make_shared<const Json>(node);
  return InstantiateNode(*doc, doc, parent, opt);
}

// Rebuilds from the template data, so component fields changed at run time are not carried over.
// Name, active state and, for KeepLocal, the rectangle are then taken from the live object, after
// the copy has been attached.
GameObject* Instantiate(GameObject* original, GameObject* parent, const InstantiateOptions& opt) {
  if (!original) return nullptr;
  if (!original->sourceNode_) {
    Log::Warning("Instantiate: " + original->Path() + " was not built from a template; copying its name only");
    GameObject* g = GameObject::Create(original->name(), parent, original->rectTransform() != nullptr);
    return g;
  }
  GameObject* copy = InstantiateNode(*original->sourceNode_, original->sourceDoc_, parent, opt);
  if (copy) {
    copy->SetName(original->name());
    if (auto* src = original->rectTransform())
      if (auto* dst = copy->rectTransform(); dst && opt.placement == Placement::KeepLocal) {
        dst->anchorMin = src->anchorMin;
        dst->anchorMax = src->anchorMax;
        dst->pivot = src->pivot;
        dst->sizeDelta = src->sizeDelta;
        dst->anchoredPosition = src->anchoredPosition;
      }
    copy->SetActive(original->activeSelf());
  }
  return copy;
}

std::vector<GameObject*> BuildScene(const TemplateAsset& scene, std::vector<std::string>* errors) {
  std::vector<GameObject*> out;
  if (!scene.doc || !scene.doc->is_object() || !scene.doc->contains("roots") || !(*scene.doc)["roots"].is_array()) {
    Log::Error("Scene has no \"roots\" list: " + scene.address);
    if (errors) errors->push_back(scene.address + ": no \"roots\" list");
    return out;
  }
  // One context serves all the roots, so a reference in one root can lead to an object in another.
  ResolveContext ctx;
  ctx.errors = errors;
  std::vector<std::unique_ptr<GameObject>> built;
  for (auto& node : (*scene.doc)["roots"]) {
    TemplateBuilder b(ctx);
    auto obj = b.Build(node, scene.doc);
    if (!obj) continue;
    ctx.roots.push_back(obj.get());
    built.push_back(std::move(obj));
  }
  // Runs after the last root is built and before the first is attached: Awake in one root may use
  // a reference into a later one.
  for (auto& d : ctx.deferred) d();
  for (auto& obj : built) {
    out.push_back(obj.get());
    Attach(std::move(obj), nullptr);
  }
  return out;
}

}  // namespace engine
