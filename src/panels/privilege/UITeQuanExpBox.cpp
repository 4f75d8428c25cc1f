/*
 * Draws the player's privilege level and experience from the current data. Start draws once, and
 * nothing in the class watches the data, so new values appear only after another Refresh. The gift
 * block is separate: its owner switches it through SetSongItemVisible, usually by comparing the
 * player's level with SongItemLv.
 */
#include "panels/privilege/UITeQuanExpBox.h"

#include <algorithm>

#include "config/HelperMgr.h"
#include "config/TeQuanLvExpHelper.h"
#include "config/TeQuanPackageHelper.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/privilege/TeQuanRows.h"

REGISTER_COMPONENT(UITeQuanExpBox, engine::Component) {
  type.Field("EXP", &UITeQuanExpBox::EXP);
  type.Field("EXPTip", &UITeQuanExpBox::EXPTip);
  type.Field("TeQuanLv", &UITeQuanExpBox::TeQuanLv);
  type.Field("SongObj", &UITeQuanExpBox::SongObj);
  type.Field("trans", &UITeQuanExpBox::trans);
  type.Field("maxEXPWidth", &UITeQuanExpBox::maxEXPWidth);
  type.Method("Refresh", &UITeQuanExpBox::Refresh);
}

using tequan_rows::SetTextAt;

int UITeQuanExpBox::SongItemLv() { return HelperMgr::Get<TeQuanPackageHelper>().GetSongItemInTeQuanLv(); }

void UITeQuanExpBox::Start() {
  // The box's own object stands in when the template assigns none, as "MaxFlag" and "role" are
  // looked up under it.
  if (!trans.IsLive()) trans = engine::Ref<engine::GameObject>(gameObject());
  Refresh();
}

void UITeQuanExpBox::Refresh() {
  const int lv = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanLv();
  const mpz_class exp = PlayerData::GetCurrency().GetValue(CurrencyEnum::TeQuanEXP);
  const TeQuanLvExpHelper& levels = HelperMgr::Get<TeQuanLvExpHelper>();
  SetTextAt(TeQuanLv.get(), "txtTeQuanLv", std::to_string(lv));
  // The top level is settled first because the other branch reads the need of level lv + 1.
  const bool top = levels.CheckMax(lv);
  tequan_rows::ShowAt(trans.get(), "MaxFlag", top);
  if (EXPTip.IsLive()) EXPTip->SetActive(!top);
  std::string progress;
  float fill = 1;
  if (top) {
    progress = exp.get_str() + "/+∞";
  } else {
    // With a need of 200 and 50 experience, 150 is lacking, the text reads "50/200" and the fill
    // is 0.25, which makes the bar 147.5 wide at a maxEXPWidth of 590.
    const int next = levels.GetExpByLv(lv + 1);
    const mpz_class lack = mpz_class(next) - exp;
    SetTextAt(EXPTip.get(), "expTip/txtExpTip1", tequan_rows::Lang("tequan_exp_tip1", lack.get_str()));
    SetTextAt(EXPTip.get(), "txtTeQuanLv", tequan_rows::Lang("tequan_index", std::to_string(lv + 1)));
    progress = exp.get_str() + "/" + std::to_string(next);
    // A need of zero or less counts as full, which also keeps the division away from zero.
    fill = next > 0 ? static_cast<float>(exp.get_d() / next) : 1.0f;
  }
  SetTextAt(EXP.get(), "txtProcess", progress);
  // The text helper accepts a null object, but the bar lookup below dereferences EXP and needs it
  // live.
  if (!EXP.IsLive()) return;
  if (engine::Transform* bar = EXP->transform()->Find("imgProcess"))
    if (engine::RectTransform* rect = bar->gameObject()->rectTransform()) {
      // An experience beyond the need (not yet spent on the level) still stops at full width.
      EXPWidth = {std::min(fill, 1.0f) * maxEXPWidth, rect->sizeDelta.y};
      rect->sizeDelta = EXPWidth;
    }
}

// The endless bobbing is started only if the block is inactive on entry, so showing an already
// visible block adds no second loop. This test has to come before SetActive, which changes the
// flag it reads.
void UITeQuanExpBox::SetSongItemVisible(bool isShow) {
  if (SongObj.IsLive() && !SongObj->activeSelf())
    if (engine::Transform* weapon = SongObj->transform()->Find("Weapon"))
      engine::tween::LocalMoveY(weapon, -20, 1.5f)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::InOutSine)
          .SetTarget(weapon->gameObject());
  if (SongObj.IsLive()) SongObj->SetActive(isShow);
  // The figure takes the opposite state, so the two never stand together.
  tequan_rows::ShowAt(trans.get(), "role", !isShow);
  SetTextAt(SongObj.get(), "txtTeQuanLv", tequan_rows::Lang("shu_xiang_tequan_index", std::to_string(SongItemLv())));
}
