/*
 * Shows what a slot costs and, once confirmed, trades the item for the slot. Init must run first,
 * since the shown cost and the charged one are both looked up by the slot id it stores.
 */
#include "panels/tower/UILingLongTaUnlockPanel.h"

#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"
#include "panels/tower/TowerAccess.h"
#include "ui/UIItemResumeState.h"

REGISTER_COMPONENT(UILingLongTaUnlockPanel, engine::Component) {
  type.Field("resumeState", &UILingLongTaUnlockPanel::resumeState);
  type.Method("OnUnlockClick", &UILingLongTaUnlockPanel::OnUnlockClick);
  type.Method("Close", &UILingLongTaUnlockPanel::Close);
}

void UILingLongTaUnlockPanel::Init(int32_t slotId_) {
  slotId = slotId_;
  if (resumeState.IsLive()) resumeState->Init(tower::UnlockItemId(), tower::Slots().GetResumeBySlogId(slotId));
}

void UILingLongTaUnlockPanel::OnUnlockClick() {
  const int cost = tower::Slots().GetResumeBySlogId(slotId);
  const int item = tower::UnlockItemId();
  Currency& purse = PlayerData::GetCurrency();
  // With too few items, say 30 held for a cost of 50, nothing is spent and the panel stays open.
  if (!purse.CheckCnt(item, cost)) {
    GlobalFunc::ShowResumeCurrencyBuZuPz(item);
    return;
  }
  // The panel pays; the tower only records the slot.
  purse.SubValue(item, cost, true);
  tower::Tower().UnlockSlot(slotId);
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("ling_long_success_unlock_tip"));
  Close();
}

void UILingLongTaUnlockPanel::Close() { engine::GameObject::Destroy(gameObject()); }
