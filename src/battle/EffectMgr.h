#pragma once
// The register of hit-effect templates by name: each template's object name is its effect
// name ("HitEffect" for ordinary weapons, "ShenQiHitEffect" for red ones).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingle.h"

namespace engine {
class TemplateAsset;
}

class EffectMgr : public MonoSingle<EffectMgr> {
 public:
  std::vector<std::shared_ptr<engine::TemplateAsset>> effectList;
  // Filled from `effectList` on waking; a later template of a name replaces an earlier one.
  // A removed template keeps its entry, empty.
  std::map<std::string, std::shared_ptr<engine::TemplateAsset>> effectDic;

  // A new instance of the template of that name under `parent` at local position zero;
  // nothing when no live template has that name.
  engine::GameObject* AddEffect(const std::string& name, engine::Transform* parent);
  // Drops the template of that name; its entry stays, so a later AddEffect answers nothing.
  void RemoveEffect(const std::string& name);
  std::shared_ptr<engine::TemplateAsset> TryGetEffect(const std::string& name) const;

  // The object name a template gives its instance.
  static std::string TemplateName(const engine::TemplateAsset& t);

  void Awake() override;
};
