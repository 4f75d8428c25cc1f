/*
 * Draws one slot from the tower's data and routes a tap on it. Start loads the cost icon and sets
 * up redAddin, then Refresh chooses between locked, empty and filled; Refresh is also registered
 * by name. OnClick asks the tower again instead of relying on what was drawn, and gives the slot
 * id to the panel it opens through the open callback.
 */
#include "panels/tower/UILingLongTaItem.h"

#include <string>

#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/tower/TowerAccess.h"
#include "panels/tower/UILingLongSaveItemPanel.h"
#include "panels/tower/UILingLongTaUnlockPanel.h"
#include "ui/CheckRedAddin.h"
#include "ui/ItemIcon.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UILingLongTaItem, engine::Component) {
  type.Field("slotId", &UILingLongTaItem::slotId);
  type.Field("uiItem", &UILingLongTaItem::uiItem);
  type.Field("lockMask", &UILingLongTaItem::lockMask);
  type.Field("txtUnlockCnt", &UILingLongTaItem::txtUnlockCnt);
  type.Field("emptyFlag", &UILingLongTaItem::emptyFlag);
  type.Field("resumeIcon", &UILingLongTaItem::resumeIcon);
  type.Field("redAddin", &UILingLongTaItem::redAddin);
  type.Method("OnClick", &UILingLongTaItem::OnClick);
  type.Method("Refresh", &UILingLongTaItem::Refresh);
}

void UILingLongTaItem::Start() {
  if (resumeIcon.IsLive()) {
    const int item = tower::UnlockItemId();
    // An unlock item the table lacks leaves the icon as the template has it.
    if (tower::Items().ContainsItemId(item)) ItemIcon::LoadPicture(tower::Items().GetIconPath(item), resumeIcon.get(), {});
  }
  if (redAddin.IsLive()) {
    // The slot id goes in as the type string before ResetInit runs, so the reset already finds it.
    redAddin->SetTypeStr(std::to_string(slotId));
    redAddin->ResetInit();
  }
  Refresh();
}

// The mask is set and the empty flag hidden on every run, whatever the slot showed before, so this
// can be repeated after the slot's state changes.
void UILingLongTaItem::Refresh() {
  LingLongTa& module = tower::Tower();
  const bool unlocked = module.isUnlock(slotId);
  if (lockMask.IsLive()) lockMask->SetActive(!unlocked);
  if (emptyFlag.IsLive()) emptyFlag->SetActive(false);
  if (unlocked) {
    std::shared_ptr<CurrencyItem> stored = module.GetSlotSaveItem(slotId);
    // A record with an id of 0 or less counts as empty, just like no record at all.
    const bool empty = !stored || stored->configId <= 0;
    if (empty) {
      if (emptyFlag.IsLive()) emptyFlag->SetActive(true);
      if (uiItem.IsLive()) uiItem->Init(nullptr, false);
    } else if (uiItem.IsLive()) {
      uiItem->Init(stored.get(), true);
    }
    return;
  }
  if (uiItem.IsLive()) uiItem->Init(nullptr, false);
  // A slot the table does not know has no cost to show (and cannot be tapped); it stays locked.
  if (txtUnlockCnt.IsLive())
    txtUnlockCnt->SetText(tower::Slots().ContainSlotId(slotId) ? std::to_string(tower::Slots().GetResumeBySlogId(slotId))
                                                               : std::string());
}

// Slots unlock in sequence: a locked slot gets the unlock panel only if CheckLastSlotUnlock
// agrees, otherwise just a hint. A slot id the table lacks ignores the tap, which also keeps the
// cost lookup in the unlock panel to known slots.
void UILingLongTaItem::OnClick() {
  if (!tower::Slots().ContainSlotId(slotId)) return;
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  // The new panel replaces the tower (and this slot with it): the callbacks keep the id only.
  const int32_t slot = slotId;
  if (tower::Tower().isUnlock(slot)) {
    // Without a panel manager the tap ends with a debug line and changes nothing.
    if (!mgr) return engine::Log::Debug("UILingLongTaItem: no panel manager to open the store panel");
    mgr->OpenPanel(UILingLongSaveItemPanel::kPanelName, [slot](engine::GameObject* panel) {
      // The opened panel learns its slot only here; until Init has run, its list is not gathered.
      if (auto* store = panel->GetComponent<UILingLongSaveItemPanel>()) store->Init(slot);
    });
    return;
  }
  if (!tower::Tower().CheckLastSlotUnlock(slot)) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("ling_long_unlock_last_slot_tip"));
    return;
  }
  if (!mgr) return engine::Log::Debug("UILingLongTaItem: no panel manager to open the unlock panel");
  mgr->OpenPanel(UILingLongTaUnlockPanel::kPanelName, [slot](engine::GameObject* panel) {
    if (auto* unlock = panel->GetComponent<UILingLongTaUnlockPanel>()) unlock->Init(slot);
  });
}
