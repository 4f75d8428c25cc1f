/*
 * Builds the duel shop page row by row instead of all at once. Start runs Init, which takes the
 * table length and arms the ticker; Update ticks it, and CreateItem makes the row for the index it
 * hands over.
 */
#include "panels/exchange/UIDuiJue_YanWuPanel.h"

#include "config/HelperMgr.h"
#include "config/YanWuShopHelper.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/exchange/UIDuiJueYanWuItem.h"

REGISTER_COMPONENT(UIDuiJue_YanWuPanel, engine::Component) {
  type.Field("pref", &UIDuiJue_YanWuPanel::pref);
  type.Field("Root", &UIDuiJue_YanWuPanel::Root);
  type.Field("loadTimerCD", &UIDuiJue_YanWuPanel::loadTimerCD);
}

void UIDuiJue_YanWuPanel::Init() {
  loadLength = HelperMgr::Get<YanWuShopHelper>().GetLen();
  itemList.clear();
  // The ticker is made anew here because loadTimerCD may have been set after the member was
  // constructed.
  ticker_ = RowTicker(RowTicker::Clock::Unscaled, loadTimerCD);
  ticker_.Start(loadLength, [this](int index) { CreateItem(index); }, false);
}

void UIDuiJue_YanWuPanel::Update() { ticker_.Tick(); }

void UIDuiJue_YanWuPanel::CreateItem(int index) {
  engine::GameObject* parent = Root.IsLive() ? Root.get() : gameObject();
  engine::GameObject* row = pref ? engine::Instantiate(*pref, parent) : nullptr;
  auto* item = row ? row->GetComponent<UIDuiJueYanWuItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UIDuiJue_YanWuPanel: the row template gives no UIDuiJueYanWuItem");
    if (row) engine::GameObject::Destroy(row);
    return;
  }
  // Init comes before SetActive(true), so a row from an inactive template is filled in when it
  // first shows.
  item->Init(HelperMgr::Get<YanWuShopHelper>().GetShopIdByIndex(index), this);
  // Named by position, so automation can reach each row by path.
  row->SetName("Item" + std::to_string(index));
  row->SetActive(true);
  itemList.emplace_back(item);
}
