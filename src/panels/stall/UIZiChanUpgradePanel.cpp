/*
 * Draws the level-up of one stall and carries it out. SetFangshiId stores the id and redraws
 * through ResetInit, which takes the current level from the player data and the income and
 * materials of the next step from the config tables. LvUpZican sends the same id to the stall
 * module, so the id has to be set before either of them runs.
 */
#include "panels/stall/UIZiChanUpgradePanel.h"

#include <string>

#include "config/FangshiHelper.h"
#include "config/FangshiLvHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/Fangshi.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "panels/bag/UIBagUpgradeItem.h"

REGISTER_COMPONENT(UIZiChanUpgradePanel, engine::Component) {
  type.Field("fangshiid", &UIZiChanUpgradePanel::fangshiid);
  type.Field("TitleShow", &UIZiChanUpgradePanel::TitleShow);
  type.Field("XiaoguoShow", &UIZiChanUpgradePanel::XiaoguoShow);
  type.Field("Bg", &UIZiChanUpgradePanel::Bg);
  type.Field("itemArray", &UIZiChanUpgradePanel::itemArray);
  type.Method("ResetInit", &UIZiChanUpgradePanel::ResetInit);
  type.Method("LvUpZican", &UIZiChanUpgradePanel::LvUpZican);
  type.Method("Close", &UIZiChanUpgradePanel::Close);
}

void UIZiChanUpgradePanel::SetFangshiId(int32_t id) {
  fangshiid = id;
  ResetInit();
}

void UIZiChanUpgradePanel::ResetInit() {
  const FangshiHelper& stalls = HelperMgr::Get<FangshiHelper>();
  const FangshiLvHelper& levels = HelperMgr::Get<FangshiLvHelper>();
  const int32_t lv = PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetDataById(fangshiid).lv;

  std::string title = HelperMgr::GetLang2("shengjizichan");
  GlobalFunc::FillBuilder(title, 0, stalls.GetName(fangshiid));
  if (TitleShow.IsLive()) TitleShow->SetText(title);

  // At the top level there is no next level: no gain and no materials.
  const bool top = levels.IsMax(fangshiid, lv);
  // The table holds the income of a whole level, so the gain is a difference: 50 at lv and 80 at
  // lv + 1 shows 30. Widening the first value makes the subtraction run in 64 bits.
  const int64_t gain = top ? 0 : static_cast<int64_t>(levels.GetAddJinbi(fangshiid, lv + 1)) - levels.GetAddJinbi(fangshiid, lv);
  std::string income = HelperMgr::GetLang2("shouyi");
  GlobalFunc::FillBuilder(income, 0, GlobalFunc::FormatNum(gain));
  std::string effect = HelperMgr::GetLang2("meimiaochanliang");
  GlobalFunc::FillBuilder(effect, 0, "<color=#459021ff> +" + income + "</color>");
  if (XiaoguoShow.IsLive()) XiaoguoShow->SetText(effect);

  const std::vector<int> ids = stalls.GetCaiLiao(fangshiid);
  // Ids and counts pair up by column index. A missing count list becomes an empty one, so each
  // count below reads as 0 and no cell is shown.
  const std::vector<int> counts = top ? std::vector<int>{} : levels.GetLvUpCnt(fangshiid, lv).value_or(std::vector<int>{});
  shown_ = 0;
  for (size_t i = 0; i < itemArray.size(); ++i) {
    UIBagUpgradeItem* cell = itemArray[i].get();
    if (!cell) continue;
    const int id = i < ids.size() ? ids[i] : 0;
    const int count = i < counts.size() ? counts[i] : 0;
    // An unused column hides its own cell without ending the loop: with a count of 0 in the second
    // column, the third can still show.
    const bool shown = id != 0 && count != 0;
    cell->gameObject()->SetActive(shown);
    if (!shown) continue;
    cell->Init(id, count);
    ++shown_;
  }
  // Only shown cells count: three keep the height of 714, a fourth raises it to 918.
  if (Bg.IsLive()) Bg->sizeDelta = shown_ <= kCellsInOneRow ? kOneRowSize : kTwoRowSize;
}

void UIZiChanUpgradePanel::LvUpZican() {
  // A refusal leaves the panel open; the module has toasted a shortage.
  if (PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).LvupFangshi(fangshiid)) Close();
}

void UIZiChanUpgradePanel::Close() { engine::GameObject::Destroy(gameObject()); }
