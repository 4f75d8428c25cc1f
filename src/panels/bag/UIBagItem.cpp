/*
 * Shows one purse record as a cell of the bag list and reports taps to the owning panel. Init
 * copies the id and index out of the record, and Refresh decides the worn mark and registers a
 * worn cell with the owner, so SetOwner has to run before Init. OnClick selects the cell through
 * the owner and clears the record's new mark.
 */
#include "panels/bag/UIBagItem.h"

#include "core/EventManager.h"
#include "engine/reflect/Fields.h"
#include "panels/bag/BagAccess.h"
#include "panels/bag/UIBagPanel.h"

REGISTER_COMPONENT(UIBagItem, engine::Component) {
  type.Field("wearFlag", &UIBagItem::wearFlag);
  type.Field("txtLittleType", &UIBagItem::txtLittleType);
  type.Field("txtName", &UIBagItem::txtName);
  type.Field("bg", &UIBagItem::bg);
  type.Field("newRed", &UIBagItem::newRed);
  type.Method("OnClick", &UIBagItem::OnClick);
}

void UIBagItem::Init(const std::shared_ptr<CurrencyItem>& data) {
  itemData = data;
  ConfigId = data ? data->configId : 0;
  Index = data ? data->index : 0;
  if (newRed.IsLive()) newRed->SetActive(data && data->isNew);
  SetChooseState(false);
  Refresh();
  if (!data) return;
  if (txtName.IsLive()) txtName->SetText(bag::Items().GetColorName(ConfigId, false));
  if (txtLittleType.IsLive()) txtLittleType->SetText(bag::Items().GetLittleType(ConfigId));
}

void UIBagItem::Refresh() {
  bool worn = false;
  if (itemData && bag::Items().GetItemType(ConfigId) == EBagItemType::Equipment) {
    const int equip = bag::Items().GetReferEquipId(ConfigId);
    switch (bag::Equips().GetEquipType(equip)) {
      case EEquipType::HuJia:
        // Worn is matched by record index and not by ConfigId, so of two pieces with the same id
        // only the one put on is marked.
        worn = Index == bag::Worn().GetEquipHuJiaIndex();
        if (worn && owner.IsLive()) owner->SetWearHuJia(this);
        break;
      case EEquipType::Weapon:
        worn = Index == bag::Worn().GetEquipWeaponIndex();
        if (worn && owner.IsLive()) owner->SetWearWeapon(this);
        break;
      default:
        break;
    }
  }
  if (wearFlag.IsLive()) wearFlag->SetActive(worn);
}

void UIBagItem::Select() { SetChooseState(true); }
void UIBagItem::UnSelect() { SetChooseState(false); }

void UIBagItem::SetChooseState(bool isChoose) {
  if (bg.IsLive()) bg->SetColor(isChoose ? kSelectBg : kNormalBg);
}

void UIBagItem::ResetUI() {
  SetChooseState(false);
  if (wearFlag.IsLive()) wearFlag->SetActive(false);
  if (newRed.IsLive()) newRed->SetActive(false);
}

void UIBagItem::SetOwner(UIBagPanel* owner_) { owner = engine::Ref<UIBagPanel>(owner_); }

void UIBagItem::OnClick() {
  if (owner.IsLive()) owner->Select(this);
  if (itemData) {
    if (newRed.IsLive()) newRed->SetActive(false);
    // The record is shared with the purse, so isNew must be cleared before SaveMyData for the save
    // to hold it.
    itemData->isNew = false;
    bag::Purse().SaveMyData();
    EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  }
  // Also covers a cell without an owner, or one that was selected already, where Select returns
  // early.
  SetChooseState(true);
}
