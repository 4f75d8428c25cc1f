/*
 * Shows damage as number objects that are reused through two pools. Both kinds take the same path:
 * a parked object or a fresh instance of the template is fetched, placed at the hit and given its
 * text and animation. The critical number is animated and parked from here by tweens, while the
 * plain one hands its flight to ParabolicMotion.
 */
#include "battle/DamageNumberMgr.h"

#include <string>

#include "battle/ParabolicMotion.h"
#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kCriticalPool = "criticalNumber";
constexpr const char* kNormalPool = "damageNumber";
}  // namespace

// A parked object is preferred, and the template is needed only when the pool has none or there is
// no pool manager. Null means that no number can be shown, and both callers then give up.
engine::GameObject* DamageNumberMgr::Take(const char* pool, const std::shared_ptr<engine::TemplateAsset>& pref) {
  if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get())
    if (engine::GameObject* parked = pools->Get(pool, transform())) return parked;
  if (!pref) {
    engine::Log::Warning(std::string("DamageNumberMgr: no template for ") + pool);
    return nullptr;
  }
  return engine::Instantiate(*pref, gameObject());
}

// The point is converted into this manager's rectangle, so obj must be a direct child of it for
// the result to fit.
void DamageNumberMgr::PlaceAt(engine::GameObject* obj, float wp_x, float wp_y) {
  engine::Vec2 local = GlobalFunc::UGUIToLocalPos({wp_x, wp_y, 0}, rectTransform());
  if (engine::RectTransform* r = obj->rectTransform()) r->anchoredPosition = local;
  else obj->transform()->SetLocalPosition({local.x, local.y, 0});
}

void DamageNumberMgr::CreateCritical(int64_t number, float wp_x, float wp_y) {
  engine::GameObject* obj = Take(kCriticalPool, criticalPref);
  if (!obj) return;
  PlaceAt(obj, wp_x, wp_y);
  if (auto* text = obj->GetComponentInChildren<engine::Text>(true)) text->SetText("-" + std::to_string(number));
  auto* group = obj->GetComponentInChildren<engine::CanvasGroup>(true);
  // A reused number was faded to 0 on its last showing and would stay invisible without this.
  if (group) group->alpha = 1;
  engine::Transform* t = obj->transform();
  t->SetLocalScale({2, 2, 2});
  engine::tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  // The target height is read from the current position, so PlaceAt has to come first.
  engine::tween::LocalMoveY(t, t->localPosition().y + 20, 1.0f);
  if (!group) return;
  engine::Ref<engine::GameObject> ref(obj);
  // The 0.5 s delay and 0.5 s fade end together with the 1 s rise. The reference is checked
  // because the object can be destroyed before then.
  engine::tween::Fade(group, 0, 0.5f).SetDelay(0.5f).OnComplete([ref] {
    if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get(); pools && ref) pools->Push(kCriticalPool, ref.get());
    else if (ref) ref->SetActive(false);
  });
}

void DamageNumberMgr::CreateText(int32_t number, float wp_x, float wp_y) {
  engine::GameObject* obj = Take(kNormalPool, normalTextPref);
  if (!obj) return;
  if (auto* text = obj->GetComponent<engine::Text>()) text->SetText("-" + std::to_string(number));
  PlaceAt(obj, wp_x, wp_y);
  engine::Transform* t = obj->transform();
  t->SetLocalScale({1.5f, 1.5f, 1.5f});
  engine::tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  if (auto* motion = obj->GetComponent<ParabolicMotion>()) {
    motion->ResetInit();
    motion->Initialize();
  }
  obj->SetActive(true);
}

REGISTER_COMPONENT(DamageNumberMgr, engine::Component) {
  type.Field("normalTextPref", &DamageNumberMgr::normalTextPref);
  type.Field("criticalPref", &DamageNumberMgr::criticalPref);
}
