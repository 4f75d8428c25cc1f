/*
 * Keeps hit-effect templates in a map keyed by object name and makes instances of them on request.
 * Awake fills the map from the effect list, so lookups before it find nothing.
 */
#include "battle/EffectMgr.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"

std::string EffectMgr::TemplateName(const engine::TemplateAsset& t) {
  // A template without a document, or whose name is not a string, goes under the empty name.
  if (t.doc && t.doc->is_object())
    if (auto it = t.doc->find("name"); it != t.doc->end() && it->is_string()) return it->get<std::string>();
  return {};
}

void EffectMgr::Awake() {
  MonoSingle::Awake();
  effectDic.clear();
  for (const auto& t : effectList)
    if (t) effectDic[TemplateName(*t)] = t;
}

std::shared_ptr<engine::TemplateAsset> EffectMgr::TryGetEffect(const std::string& name) const {
  auto it = effectDic.find(name);
  return it == effectDic.end() ? nullptr : it->second;
}

engine::GameObject* EffectMgr::AddEffect(const std::string& name, engine::Transform* parent) {
  std::shared_ptr<engine::TemplateAsset> t = TryGetEffect(name);
  if (!t) return nullptr;
  engine::GameObject* fx = engine::Instantiate(*t, parent ? parent->gameObject() : nullptr);
  if (fx) fx->transform()->SetLocalPosition({0, 0, 0});
  return fx;
}

void EffectMgr::RemoveEffect(const std::string& name) {
  auto it = effectDic.find(name);
  if (it == effectDic.end() || !it->second) return;
  // This copy keeps the template alive and comparable after the map entry is emptied, so the
  // matching list slots can be cleared too.
  std::shared_ptr<engine::TemplateAsset> gone = it->second;
  it->second.reset();
  for (auto& t : effectList)
    if (t == gone) t.reset();
}

REGISTER_COMPONENT(EffectMgr, engine::Component) { type.Field("effectList", &EffectMgr::effectList); }
