#include "panels/recharge/UIChongZhiPanel.h"

#include <algorithm>

#include "config/ChongZhiDangHelper.h"
#include "config/HelperMgr.h"
#include "config/YuanBaoShopHelper.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "panels/privilege/UITeQuanExpBox.h"
#include "panels/recharge/UIChongZhiGroup.h"
#include "ui/DelayDelete.h"
#include "ui/TapGroup.h"

REGISTER_COMPONENT(UIChongZhiPanel, engine::Component) {
  type.Field("expBox", &UIChongZhiPanel::expBox);
  type.Field("tapGroup", &UIChongZhiPanel::tapGroup);
  type.Field("shopView", &UIChongZhiPanel::shopView);
  type.Field("showGroup", &UIChongZhiPanel::showGroup);
  type.Field("loadCD", &UIChongZhiPanel::loadCD);
  type.Method("OnChongZhiClick", &UIChongZhiPanel::OnChongZhiClick);
  type.Method("OnYuanBaoShopClick", &UIChongZhiPanel::OnYuanBaoShopClick);
  type.Method("Close", &UIChongZhiPanel::Close);
}

void UIChongZhiPanel::RefreshExpBox() {
  if (!expBox.IsLive()) return;
  const int lv = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanLv();
  expBox->SetSongItemVisible(lv < UITeQuanExpBox::SongItemLv());
}

void UIChongZhiPanel::SetInitShowIndex(int index) {
  if (tapGroup.IsLive()) tapGroup->SetIndex(index);
}

engine::GameObject* UIChongZhiPanel::Content() const {
  if (!shopView.IsLive() || !shopView->content.IsLive()) return nullptr;
  return shopView->content->gameObject();
}

void UIChongZhiPanel::OnChongZhiClick() { Rebuild(0, HelperMgr::Get<ChongZhiDangHelper>().GetLen()); }

void UIChongZhiPanel::OnYuanBaoShopClick() { Rebuild(1, HelperMgr::Get<YuanBaoShopHelper>().GetLen()); }

void UIChongZhiPanel::Rebuild(int groupIndex, int len) {
  showGroupIndex = groupIndex;
  loadLen = len;
  if (engine::GameObject* content = Content()) GlobalFunc::ClearChilds(content);
  loadIndex = -1;
  // A new ticker drops the other tab's list: a group it still had to come would land past the
  // end of a list that fits in one group.
  ticker_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  // An empty table still shows its one (empty) group.
  const int groups = std::max(1, (len + kRowsPerGroup - 1) / kRowsPerGroup);
  ticker_.Start(groups, [this](int) { CreateGroup(); }, true);
  builtFrame_ = engine::Time::frameCount();
}

void UIChongZhiPanel::CreateGroup() {
  engine::GameObject* content = Content();
  if (!content || showGroupIndex < 0 || static_cast<size_t>(showGroupIndex) >= showGroup.size() ||
      !showGroup[static_cast<size_t>(showGroupIndex)]) {
    engine::Log::Error("UIChongZhiPanel: no list or no group template " + std::to_string(showGroupIndex));
    return;
  }
  engine::GameObject* group = engine::Instantiate(*showGroup[static_cast<size_t>(showGroupIndex)], content);
  if (!group) return;
  // Numbered so that automation reaches a row by its path.
  group->SetName("Group" + std::to_string((loadIndex + 1) / kRowsPerGroup));
  if (showGroupIndex != 0) {
    if (auto* shop = group->GetComponent<UIYuanBaoGroup>()) shop->Init(loadIndex);
  } else if (auto* tiers = group->GetComponent<UIChongZhiGroup>()) {
    tiers->Init(loadIndex);
  }
  group->SetActive(true);
  if (loadIndex + kRowsPerGroup < loadLen) loadIndex += kRowsPerGroup;
  else loadIndex = loadLen - 1;
}

void UIChongZhiPanel::Update() {
  // A list (re)built by the tab group's start or a tab click earlier in this frame counts its
  // time from the next frame: never two groups in one frame.
  if (builtFrame_ == engine::Time::frameCount()) return;
  ticker_.Tick();
}

void UIChongZhiPanel::Close() {
  if (auto* close = GetComponent<DelayDelete>()) close->StartDelete();
  else engine::GameObject::Destroy(gameObject());
}
