/*
 * Browses privilege levels, with showLv as the one piece of state that decides what is drawn. Init
 * and the arrows change it, and Refresh then rebuilds rows, gift cells, buttons and the red mark
 * from it and the module. A successful claim redraws the same level and then raises FlushRed for
 * the rest of the interface.
 */
#include "panels/privilege/UITeQuanPanel.h"

#include "config/HelperMgr.h"
#include "config/TeQuanLvArgHelper.h"
#include "config/TeQuanLvExpHelper.h"
#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/privilege/TeQuanRows.h"
#include "panels/privilege/UITeQuanExpBox.h"
#include "ui/CheckRedAddin.h"
#include "ui/DelayDelete.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UITeQuanPanel, engine::Component) {
  type.Field("expBox", &UITeQuanPanel::expBox);
  type.Field("teQuanDetail", &UITeQuanPanel::teQuanDetail);
  type.Field("btnGroup", &UITeQuanPanel::btnGroup);
  type.Field("additiveList", &UITeQuanPanel::additiveList);
  type.Field("packageItemList", &UITeQuanPanel::packageItemList);
  type.Field("getRed", &UITeQuanPanel::getRed);
  type.Method("OnLeftArrowClick", &UITeQuanPanel::OnLeftArrowClick);
  type.Method("OnRightArrowClick", &UITeQuanPanel::OnRightArrowClick);
  type.Method("OnGoToChongZhiClick", &UITeQuanPanel::OnGoToChongZhiClick);
  type.Method("OnGetClick", &UITeQuanPanel::OnGetClick);
}

namespace {
TeQuan& Module() { return PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan); }

// Swings the object between its present x and the given one, 1.5 seconds each way, without end.
// Each call adds a loop of its own, so it belongs in Init and not in Refresh.
void Bob(engine::GameObject* root, const char* path, float x) {
  if (!root) return;
  if (engine::Transform* t = root->transform()->Find(path))
    engine::tween::LocalMoveX(t, x, 1.5f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t->gameObject());
}
}  // namespace

void UITeQuanPanel::Init() {
  // Opens on the highest level with a package to claim; a result below 2, including zero or a
  // negative one, opens level 1.
  showLv = Module().GetCanRewardMaxLv();
  if (showLv < 2) showLv = 1;
  Bob(teQuanDetail.get(), "LArrow", -310);
  Bob(teQuanDetail.get(), "RArrow", 310);
  Refresh();
}

// Rows are hidden and kept, so Refresh can reuse them at the next level.
void UITeQuanPanel::Clear() {
  tequan_rows::HideAll(additiveList);
  tequan_rows::HideAll(packageItemList);
}

void UITeQuanPanel::Refresh() {
  using namespace tequan_rows;
  Clear();
  engine::GameObject* detail = teQuanDetail.get();
  SetTextAt(detail, "TitleLv/bg/txtLv", Lang("tequan_lv", std::to_string(showLv)));
  const TeQuanLvArgHelper& args = HelperMgr::Get<TeQuanLvArgHelper>();
  // A level without a privilege list leaves the rows hidden, and the package part below is still
  // drawn.
  if (const std::vector<int>* rows = args.GetTeQuanList(showLv)) {
    size_t i = 0;
    for (int index : *rows) {
      // Two counters run here: i is the place in the visible list, while index is the key into the
      // argument table.
      engine::GameObject* row = RowAt(additiveList, i++);
      if (!row) break;
      const ETeQuanType type = args.GetTeQuanTypeByIndex(index);
      engine::Text* text = row->GetComponent<engine::Text>();
      // The text may sit on the row itself or on an object below it; the row's own one is
      // preferred.
      if (!text) text = row->GetComponentInChildren<engine::Text>(true);
      if (text) text->SetText(Describe(type, ValueText(type, args.GetTeQuanArgByIndex(index), true)));
      row->SetActive(true);
    }
  }
  SetTextAt(detail, "TitlePackage/bg/txtLv", Lang("tequan_lv_package", std::to_string(showLv)));
  FillPackage(packageItemList, showLv);
  SetTextAt(detail, "txtTip", Lang("reach_tequan_index_get_reward_tip", std::to_string(showLv)));

  const int cur = Module().GetTeQuanLv();
  const bool taken = Module().IsAlreadyGetPackage(showLv);
  // Exactly one of the three is on. With level 5 on show, a player at level 4 gets the recharge
  // button, one at level 5 or above gets the claim button, and after claiming gets the flag.
  ShowAt(btnGroup.get(), "btnChongZhi", cur < showLv);
  ShowAt(btnGroup.get(), "btnGet", cur >= showLv && !taken);
  ShowAt(btnGroup.get(), "AlreadyGetFlag", cur >= showLv && taken);
  // The gift block follows the player's own level, not the level being browsed.
  if (expBox.IsLive()) expBox->SetSongItemVisible(cur < UITeQuanExpBox::SongItemLv());
  if (getRed.IsLive()) {
    // The mark is given the level on show before its reset, so that the reset runs with the new
    // type string.
    getRed->SetTypeStr(std::to_string(showLv));
    getRed->ResetInit();
  }
}

void UITeQuanPanel::OnLeftArrowClick() {
  const TeQuanLvExpHelper& levels = HelperMgr::Get<TeQuanLvExpHelper>();
  // Steps down and wraps: with levels 1 to 12, going left from 1 gives 0, which is below the first
  // level and becomes 12.
  --showLv;
  if (showLv < levels.GetFirstLv()) showLv = levels.GetMaxLv();
  Refresh();
}

void UITeQuanPanel::OnRightArrowClick() {
  const TeQuanLvExpHelper& levels = HelperMgr::Get<TeQuanLvExpHelper>();
  // The mirror of the left arrow: a step past the last level lands on the first.
  ++showLv;
  if (showLv > levels.GetMaxLv()) showLv = levels.GetFirstLv();
  Refresh();
}

void UITeQuanPanel::OnGoToChongZhiClick() {
  // The recharge panel takes this one's place over the same backdrop; the delayed close lets
  // the closing animation play should the manager leave this panel standing.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel(kRechargePanel, nullptr);
  if (auto* close = GetComponent<DelayDelete>()) close->StartDelete();
}

void UITeQuanPanel::OnGetClick() {
  // A refused claim changes nothing on the panel and raises no event.
  if (!Module().GetPackageReward(showLv)) return;
  Refresh();
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
}
