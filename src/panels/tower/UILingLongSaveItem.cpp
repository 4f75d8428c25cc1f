/*
 * Draws one piece as a row and turns its taps into requests to the owning panel. The panel calls
 * Init, SetState and SetOwner when it builds the row. A tap checks the tower's limit, the worn
 * piece or the bag's room here, then passes the row to the owner's OnSaveItem or OnGetItem, which
 * change the tower and call back SetState or SetNewData.
 */
#include "panels/tower/UILingLongSaveItem.h"

#include "config/EquipmentHelper.h"
#include "core/GlobalFunc.h"
#include "data/Bag.h"
#include "data/Equipment.h"
#include "engine/reflect/Fields.h"
#include "panels/tower/TowerAccess.h"
#include "panels/tower/UILingLongSaveItemPanel.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UILingLongSaveItem, engine::Component) {
  type.Field("uiItem", &UILingLongSaveItem::uiItem);
  type.Field("btnSave", &UILingLongSaveItem::btnSave);
  type.Field("btnGet", &UILingLongSaveItem::btnGet);
  type.Field("txtName", &UILingLongSaveItem::txtName);
  type.Field("txtDesc1", &UILingLongSaveItem::txtDesc1);
  type.Field("wearFlag", &UILingLongSaveItem::wearFlag);
  type.Field("saveFlag", &UILingLongSaveItem::saveFlag);
  type.Method("OnSaveClick", &UILingLongSaveItem::OnSaveClick);
  type.Method("OnGetOutClick", &UILingLongSaveItem::OnGetOutClick);
}

namespace {
Equipment& Worn() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
const EquipmentHelper& Equips() { return HelperMgr::Get<EquipmentHelper>(); }
}  // namespace

// Pieces are matched by index, not by item id, so a second piece of the same id does not count as
// worn. The two marks tell the kind of equipment, worn or not, and both stay false for anything
// that is neither weapon nor armour.
bool UILingLongSaveItem::ComputeWear() {
  wearWeapon = false;
  wearHuJia = false;
  if (!data || tower::Items().GetItemType(data->configId) != EBagItemType::Equipment) return false;
  const int equip = tower::Items().GetReferEquipId(data->configId);
  switch (Equips().GetEquipType(equip)) {
    case EEquipType::HuJia:
      wearHuJia = true;
      return Worn().GetEquipHuJiaIndex() == data->index;
    case EEquipType::Weapon:
      wearWeapon = true;
      return Worn().GetEquipWeaponIndex() == data->index;
    default:
      return false;
  }
}

// With null data nothing is redrawn, so the row keeps what it showed before.
void UILingLongSaveItem::Init(const std::shared_ptr<CurrencyItem>& data_) {
  data = data_;
  if (!data) return;
  if (uiItem.IsLive()) uiItem->Init(data.get(), true);
  const CurrencyHelper& items = tower::Items();
  const int id = data->configId;
  std::string desc = items.GetDesc1(id);
  if (items.GetItemType(id) == EBagItemType::Equipment) {
    const int equip = items.GetReferEquipId(id);
    const EAttribute attribute = Equips().GetProvideAttribute(equip);
    // The shown value is the table's value plus the bonus of this very piece: 100 from the table
    // and a bonus of 20 put 120 into the text. Other kinds of equipment keep a bonus of 0.
    int64_t bonus = 0;
    switch (Equips().GetEquipType(equip)) {
      case EEquipType::HuJia: bonus = Worn().GetHuJiaStrongAttr(data->index, attribute); break;
      case EEquipType::Weapon: bonus = Worn().GetWeaponStrongAttr(data->index, attribute); break;
      default: break;
    }
    GlobalFunc::FillBuilder(desc, 0, std::to_string(Equips().GetProvideAttributeValue(equip) + bonus));
  }
  if (txtDesc1.IsLive()) txtDesc1->SetText(desc);
  const bool worn = ComputeWear();
  if (wearFlag.IsLive()) wearFlag->SetActive(worn);
  if (txtName.IsLive()) txtName->SetText(tower::ColouredName(id));
}

void UILingLongSaveItem::Refresh() {
  const bool worn = ComputeWear();
  if (wearFlag.IsLive()) wearFlag->SetActive(worn);
}

// The store and take-out buttons are switched in opposition, so a row offers only the action that
// fits its state.
void UILingLongSaveItem::SetState(bool isSave) {
  if (btnGet.IsLive()) btnGet->SetActive(isSave);
  if (saveFlag.IsLive()) saveFlag->SetActive(isSave);
  if (btnSave.IsLive()) btnSave->SetActive(!isSave);
}

// Name and description are not redrawn, so this suits only another record of the same piece.
void UILingLongSaveItem::SetNewData(const std::shared_ptr<CurrencyItem>& data_) {
  data = data_;
  if (uiItem.IsLive()) uiItem->Init(data.get(), true);
  Refresh();
}

void UILingLongSaveItem::SetOwner(UILingLongSaveItemPanel* owner_) { owner = engine::Ref<UILingLongSaveItemPanel>(owner_); }

void UILingLongSaveItem::OnSaveClick() {
  wearWeapon = false;
  wearHuJia = false;
  if (!data) return;
  // The limit comes before the question about worn equipment, so the player is not asked to take
  // off a piece that could not be stored.
  if (tower::Tower().CheckMax()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("ling_long_slot_cnt_max_tip"));
    return;
  }
  ComputeWear();
  const bool wornNow = (wearWeapon && Worn().GetEquipWeaponIndex() == data->index) ||
                       (wearHuJia && Worn().GetEquipHuJiaIndex() == data->index);
  if (!wornNow) {
    // UnloadEquipAndSaveItem reads the marks to choose what to take off; for a piece that is not
    // worn they are cleared, so they cannot point at other equipment.
    wearWeapon = wearHuJia = false;
    if (owner.IsLive()) owner->OnSaveItem(this);
    return;
  }
  // The dialog may outlive the row, so its callback holds a Ref and checks it before use.
  engine::Ref<UILingLongSaveItem> self(this);
  GlobalFunc::ShowDialogPanel(HelperMgr::GetLang1("tip"),
                              tower::Lang1With("ling_long_save_wear_equip_tip", tower::ColouredName(data->configId)),
                              [self] {
                                if (self.IsLive()) self->UnloadEquipAndSaveItem();
                              });
}

// Relies on the marks OnSaveClick left set. The equipment is emptied before the row goes to the
// owner, so the piece is no longer worn when the tower takes it.
void UILingLongSaveItem::UnloadEquipAndSaveItem() {
  if (wearWeapon) Worn().EmptyWeapon();
  else if (wearHuJia) Worn().EmptyHuJia();
  // Taken off, the piece no longer shows the worn mark, stored or not.
  Refresh();
  if (owner.IsLive()) owner->OnSaveItem(this);
}

void UILingLongSaveItem::OnGetOutClick() {
  if (!data) return;
  // The bag needs room before the piece leaves the tower; without it a hint appears and the slot
  // stays as it is.
  if (!PlayerData::GetDataForId<Bag>(DataEnum::Bag).CheckCapacityValid()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("ling_long_bag_max_tip"));
    return;
  }
  if (owner.IsLive()) owner->OnGetItem(this);
}
