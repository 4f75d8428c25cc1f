/*
 * Draws one item cell and opens its detail panel on a click. The Init overloads with arguments
 * store what to show (an id, an id with a count, or a bag record) and end in the plain Init, which
 * paints from itemId and cnt. From there CheckType sets the icon's scale, rotation and offset, and
 * RefreshEffect adds or removes the red equipment effect. A cell can be filled again and again, so
 * much of the code undoes what the previous item left behind.
 */
#include "ui/UIItem.h"

#include <string>

#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/ItemIcon.h"
#include "ui/UIItemDetailPanel.h"

REGISTER_COMPONENT(UIItem, engine::Component) {
  type.Field("imgQuality", &UIItem::imgQuality);
  type.Field("iconMask", &UIItem::iconMask);
  type.Field("imgIcon", &UIItem::imgIcon);
  type.Field("txtName", &UIItem::txtName);
  type.Field("txtCnt", &UIItem::txtCnt);
  type.Field("combineRedPoint", &UIItem::combineRedPoint);
  type.Field("effectRoot", &UIItem::effectRoot);
  type.Field("isCanShowItemDetail", &UIItem::isCanShowItemDetail);
  type.Field("isSpecialShowDetailPanel", &UIItem::isSpecialShowDetailPanel);
  type.Field("initQuater", &UIItem::initQuater);
  type.Method("OnClick", &UIItem::OnClick);
  type.Method("SetRedState", &UIItem::SetRedState);
}

namespace {
const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
bool IsRedEquipment(int id) {
  return Items().GetItemQuality(id) == EQuality::Red && Items().GetItemType(id) == EBagItemType::Equipment;
}
void Tint(engine::GameObject* effect, int itemId) {
  if (auto* g = effect->GetComponentInChildren<engine::SkeletonGraphic>(true))
    g->SetColor(GlobalFunc::GetEquipEffectColor(itemId));
}
}  // namespace

void UIItem::Init(int configId) {
  // A plain id has no bag record behind it. The old record is dropped and the index becomes -1, so
  // SetRedState and the detail panel do not get the index of an earlier item.
  data.reset();
  itemIndex = -1;
  itemId = configId;
  Init();
}

void UIItem::Init(int configId, int64_t count) {
  data.reset();
  itemIndex = -1;
  itemId = configId;
  cnt = count;
  Init();
}

void UIItem::Init(const CurrencyItem* record, bool isSpecial) {
  isSpecialShowDetailPanel = isSpecial;
  if (record) {
    // The record is copied, so the cell does not depend on the caller's pointer after this call.
    data = *record;
    itemId = record->configId;
    itemIndex = record->index;
    cnt = 1;  // one record is one piece, whatever its count field holds
  } else {
    data.reset();
    itemId = 0;
    itemIndex = 0;
    cnt = 0;
  }
  Init();
}

void UIItem::Init() {
  if (txtCnt.IsLive()) txtCnt->SetText(GlobalFunc::FormatNum(cnt));
  // An id of zero or less means an empty cell. The pictures shrink to zero size instead of being
  // switched off; for the quality frame, SetNativeSize below undoes that on the next fill.
  if (itemId <= 0) {
    if (imgIcon.IsLive()) {
      imgIcon->rectTransform()->sizeDelta = {0, 0};
      imgIcon->SetSprite(nullptr);
    }
    if (imgQuality.IsLive()) imgQuality->rectTransform()->sizeDelta = {0, 0};
    if (txtName.IsLive()) txtName->SetText("");
    if (txtCnt.IsLive()) txtCnt->SetText("");
    // An emptied cell keeps no red effect of what it showed before.
    RefreshEffect(false);
    return;
  }
  const CurrencyHelper& items = Items();
  const EQuality quality = items.GetItemQuality(itemId);
  if (imgQuality.IsLive()) {
    imgQuality->SetColor(GlobalFunc::GetColorObj(quality));
    imgQuality->SetNativeSize();
  }
  if (imgIcon.IsLive()) ItemIcon::LoadPicture(items.GetIconPath(itemId), imgIcon.get(), nullptr);
  if (txtName.IsLive()) txtName->SetText(items.GetColorName(itemId, false));
  CheckType(items.GetItemType(itemId));
  RefreshEffect(IsRedEquipment(itemId));
}

void UIItem::IconScale(float s) {
  if (imgIcon.IsLive()) imgIcon->transform()->SetLocalScale({s, s, 1});
}

void UIItem::CheckType(EBagItemType type) {
  if (type == EBagItemType::Equipment) {
    CheckEquipType();
    return;
  }
  // The scale is set on each fill: a cell that showed item 1 at 1.2 and now shows a non-equipment
  // item 5 goes back to 0.45.
  IconScale(itemId == 1 || itemId == 12 ? 1.2f : 0.45f);
  if (imgIcon.IsLive()) imgIcon->transform()->SetLocalRotationZ(0);
  SetNormalIconState();
}

void UIItem::CheckEquipType() {
  // The equipment and weapon tables are asked with the equipment id the item refers to, not with
  // the item id itself.
  const int equip = Items().GetReferEquipId(itemId);
  const EquipmentHelper& equipment = HelperMgr::Get<EquipmentHelper>();
  if (equipment.GetEquipType(equip) == EEquipType::Weapon) {
    if (imgIcon.IsLive()) imgIcon->transform()->SetLocalRotationZ(initQuater);
    // A Qiang icon is drawn larger, shifted, and with its own mask padding and softness. This
    // branch returns early because SetNormalIconState would wipe out the shift and the mask
    // values.
    if (HelperMgr::Get<WeaponHelper>().GetWeaponTypeWithEquipId(equip) == EWeaponType::Qiang) {
      IconScale(0.7f);
      if (imgIcon.IsLive()) imgIcon->rectTransform()->anchoredPosition = {-27, -37};
      if (iconMask.IsLive()) {
        iconMask->padding = {0, 35, 0, -50};
        iconMask->softness = {0, 35};
      }
      return;
    }
    IconScale(0.45f);
    SetNormalIconState();
    return;
  }
  if (imgIcon.IsLive()) imgIcon->transform()->SetLocalRotationZ(0);
  IconScale(0.45f);
  SetNormalIconState();
}

// Undoes the offset and mask values of the Qiang branch. The other branches of CheckType and
// CheckEquipType call it, or a reused cell would draw its next icon shifted and cut off.
void UIItem::SetNormalIconState() {
  if (imgIcon.IsLive()) imgIcon->rectTransform()->anchoredPosition = {0, 10};
  if (iconMask.IsLive()) {
    iconMask->padding = {0, 0, 0, 0};
    iconMask->softness = {0, 0};
  }
}

// The holder keeps at most one effect: a redraw re-tints the one it has (or the one on its
// way) instead of loading another.
void UIItem::RefreshEffect(bool red) {
  if (!effectRoot.IsLive()) return;
  if (!red) {
    // This clears all children of the holder, not just effect_, so nothing that should last may be
    // placed under effectRoot. A load still pending is dealt with in its callback.
    GlobalFunc::ClearChilds(effectRoot.get());
    effect_ = {};
    return;
  }
  effectRoot->SetActive(true);
  if (effect_.IsLive()) {
    Tint(effect_.get(), itemId);
    return;
  }
  // If the cell changes from red item A to red item B during a load, the second call stops here.
  // The callback reads itemId on arrival, so the one effect gets the colour of B.
  if (effectLoading_) return;
  effectLoading_ = true;
  engine::Ref<UIItem> self(this);
  GlobalFunc::LoadTemplate(kRedEffect, effectRoot.get(), [self](engine::GameObject* fx) {
    if (!self.IsLive()) {
      engine::GameObject::Destroy(fx);
      return;
    }
    // Cleared before the checks below, so that an effect turned away there does not block later
    // loads.
    self->effectLoading_ = false;
    // The cell may show something else by now, or have got an effect another way.
    if (self->effect_.IsLive() || !self->effectRoot.IsLive() || self->itemId <= 0 || !IsRedEquipment(self->itemId)) {
      engine::GameObject::Destroy(fx);
      return;
    }
    self->effect_ = engine::Ref<engine::GameObject>(fx);
    Tint(fx, self->itemId);
  });
}

// Blanks the name, frame and icon and resets rotation and offset. The record, the count and the
// red effect stay; passing a null record to Init clears those too.
void UIItem::ResetUI() {
  itemId = 0;
  if (txtName.IsLive()) txtName->SetText("");
  if (imgQuality.IsLive()) imgQuality->rectTransform()->sizeDelta = {0, 0};
  if (imgIcon.IsLive()) {
    imgIcon->rectTransform()->sizeDelta = {0, 0};
    imgIcon->transform()->SetLocalRotationZ(0);
  }
  SetNormalIconState();
}

void UIItem::SetRedState() {
  if (!combineRedPoint.IsLive()) return;
  // The red point is keyed by the item index as text, so index 7 gives the string 7. The Init
  // overloads do not call this, so it has to be called again once the index has changed.
  combineRedPoint->SetTypeStr(std::to_string(itemIndex));
  combineRedPoint->ResetInit();
}

void UIItem::OnClick() {
  if (!isCanShowItemDetail) return;
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) {
    engine::Log::Debug("UIItem: no panel manager to open the item detail");
    return;
  }
  // Copied at the click, so the detail panel shows the item that was tapped even if the cell is
  // refilled or destroyed before the panel opens.
  const int id = itemId;
  const int index = itemIndex;
  const bool special = isSpecialShowDetailPanel;
  mgr->OpenPanel(kDetailPanel, [id, index, special](engine::GameObject* panel) {
    auto* detail = panel->GetComponent<UIItemDetailPanel>();
    if (!detail) return;
    // The index is set before Init so that it is already in place when the panel fills itself. For
    // an ordinary cell the panel's own value is left alone.
    if (special) detail->itemIndex = index;
    detail->Init(id);
  });
}
