/*
 * Shows how good the art behind an item is: SetItemId stores the id and ResetInit looks the art up
 * and spreads its three qualities over the star rows.
 */
#include "ui/UITalentAddin.h"

#include <string>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/WuXueHelper.h"
#include "config/WuXueTalentHelper.h"
#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UITalentAddin, engine::Component) {
  type.Field("qualityImage", &UITalentAddin::qualityImage);
  type.Field("txtBox1", &UITalentAddin::txtBox1);
  type.Field("txtBox2", &UITalentAddin::txtBox2);
  type.Field("txtBox3", &UITalentAddin::txtBox3);
}

namespace {
void ShowStars(const engine::Ref<engine::GameObject>& box, int count) {
  if (!box.IsLive()) return;
  // Each star is set on or off, so a box can be filled again: a count of 4 lights stars 1 to 4 and
  // hides 5 and 6.
  for (int k = 1; k <= 6; ++k)
    if (engine::Transform* star = box->transform()->Find("starBox/start" + std::to_string(k)))
      star->gameObject()->SetActive(count >= k);
}
}  // namespace

void UITalentAddin::SetItemId(int itemId) {
  ItemId = itemId;
  ResetInit();
}

void UITalentAddin::ResetInit() {
  const int art = HelperMgr::Get<CurrencyHelper>().GetReferWuXue(ItemId);
  // An item that refers to no art leaves stars and tint as they were.
  if (art <= 0) return;
  const WuXueHelper& arts = HelperMgr::Get<WuXueHelper>();
  const WuXueTalentHelper& talents = HelperMgr::Get<WuXueTalentHelper>();
  const int a = static_cast<int>(talents.GetQuality(arts.GetRuMenId(art)));
  const EQuality c = arts.GetQuality(art);
  const int b = static_cast<int>(talents.GetQuality(arts.GetQianLiId(art)));
  // Only the art's own quality sets the tint, not its two talents.
  if (qualityImage.IsLive()) qualityImage->SetColor(GlobalFunc::GetColorObj(c));
  ShowStars(txtBox1, a);
  ShowStars(txtBox2, static_cast<int>(c));
  ShowStars(txtBox3, b);
}
