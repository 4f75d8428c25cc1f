#pragma once
// The pooled number objects of the fight: the critical-hit number, which pops, rises and
// fades, and the plain number that flies a parabola. Numbers are children of the manager's
// object (a rectangle over the fight view) while shown and park in their pools afterwards.
#include <cstdint>
#include <memory>

#include "core/MonoSingle.h"

namespace engine {
class TemplateAsset;
}

class DamageNumberMgr : public MonoSingle<DamageNumberMgr> {
 public:
  std::shared_ptr<engine::TemplateAsset> normalTextPref;  // text, canvas group, ParabolicMotion
  std::shared_ptr<engine::TemplateAsset> criticalPref;    // text and canvas group (on it or a child)

  // "-" and `number` at the world point, popping from twice its size, rising and fading;
  // parked in "criticalNumber" once faded.
  void CreateCritical(int64_t number, float wp_x, float wp_y);
  // "-" and `number` at the world point in the plain flying style; parked in "damageNumber".
  void CreateText(int32_t number, float wp_x, float wp_y);

 private:
  engine::GameObject* Take(const char* pool, const std::shared_ptr<engine::TemplateAsset>& pref);
  void PlaceAt(engine::GameObject* obj, float wp_x, float wp_y);
};
