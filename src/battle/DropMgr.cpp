/*
 * Launches one item icon on an arc and passes on a callback for its landing. When no icon can be
 * made or moved, the callback runs immediately, so a reward tied to the landing is not lost with
 * the picture.
 */
#include "battle/DropMgr.h"

#include "battle/UICurveMove.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

void DropMgr::Create(int itemId, float startPosi_x, float startPosi_y, float endPosi_x, float endPosi_y, float time,
                     std::function<void()> finish) {
  // Without an icon to fly, what its landing pays is paid at once.
  if (!pref) {
    engine::Log::Warning("DropMgr: no drop template; the drop lands at once");
    if (finish) finish();
    return;
  }
  engine::GameObject* drop = engine::Instantiate(*pref, gameObject());
  if (!drop) {
    if (finish) finish();
    return;
  }
  // The icon is optional: a template without an Image still flies and still delivers its callback.
  if (auto* img = drop->GetComponent<engine::Image>())
    GlobalFunc::LoadTextureToImage(HelperMgr::Get<CurrencyHelper>().GetIconPath(itemId), img, nullptr, true);
  drop->transform()->SetPosition({startPosi_x, startPosi_y, 0});
  drop->SetActive(true);
  auto* move = drop->GetComponent<UICurveMove>();
  if (!move) {
    engine::Log::Error("DropMgr: the drop template carries no UICurveMove; the drop lands at once");
    engine::GameObject::Destroy(drop);
    if (finish) finish();
    return;
  }
  // Each earlier exit has already run finish and returned, so handing it over here cannot make it
  // run twice.
  move->StartMovement(endPosi_x, endPosi_y, 0, time, std::move(finish));
}

REGISTER_COMPONENT(DropMgr, engine::Component) { type.Field("pref", &DropMgr::pref); }
