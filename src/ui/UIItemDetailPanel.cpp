/*
 * Fills the card of one item id from the config tables and the player's data. Both Init forms end
 * in Refresh, which redraws the texts, colours and flags; red equipment first goes through
 * ShowRedEffect, whose effect may arrive later than the rest. Refresh hands an item of the
 * equipment type to FillEquipment, where itemIndex decides whether the strengthening of one bag
 * piece is added to the table values.
 */
#include "ui/UIItemDetailPanel.h"

#include "config/AttributeHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/ItemCombineHelper.h"
#include "config/WuXueHelper.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/ColorUtility.h"
#include "ui/ItemCardText.h"
#include "ui/UITalentAddin.h"

REGISTER_COMPONENT(UIItemDetailPanel, engine::Component) {
  type.Field("fromtips", &UIItemDetailPanel::fromtips);
  type.Field("txtName", &UIItemDetailPanel::txtName);
  type.Field("txtDesc1", &UIItemDetailPanel::txtDesc1);
  type.Field("txtDesc2", &UIItemDetailPanel::txtDesc2);
  type.Field("txtNeed", &UIItemDetailPanel::txtNeed);
  type.Field("txtlittleType", &UIItemDetailPanel::txtlittleType);
  type.Field("txtHaveCnt", &UIItemDetailPanel::txtHaveCnt);
  type.Field("txtJuan1", &UIItemDetailPanel::txtJuan1);
  type.Field("txtJuan2", &UIItemDetailPanel::txtJuan2);
  type.Field("txtJuan3", &UIItemDetailPanel::txtJuan3);
  type.Field("imgIcon", &UIItemDetailPanel::imgIcon);
  type.Field("imgQuality", &UIItemDetailPanel::imgQuality);
  type.Field("talentObj", &UIItemDetailPanel::talentObj);
  type.Field("learnFlag", &UIItemDetailPanel::learnFlag);
  type.Field("effectRoot", &UIItemDetailPanel::effectRoot);
  type.Field("equipXing", &UIItemDetailPanel::equipXing);
  type.Method("Close", &UIItemDetailPanel::Close);
}

namespace {
const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
Currency& Purse() { return PlayerData::GetDataForId<Currency>(DataEnum::Currency); }
// Both tests must hold: a red item of another type gets neither the effect nor the tip.
bool IsRedEquipment(int id) {
  return Items().GetItemQuality(id) == EQuality::Red && Items().GetItemType(id) == EBagItemType::Equipment;
}
using item_card::Hex;
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
using item_card::ShowParent;
// Does nothing when the reference is not live, so Refresh can fill its lines without testing each
// one.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
}  // namespace

// Stars wrap in rows of five: 5 shows 5, 6 shows 1 and 10 shows 5, since a remainder of 0 means a
// full row and not an empty one. Counts up to 5, 0 included, come back unchanged.
int UIItemDetailPanel::StarsShown(int stars) {
  if (stars <= 5) return stars;
  const int n = stars % 5;
  return n == 0 ? 5 : n;
}

// Rounds up in steps of five, so the quality rises at the same count where StarsShown starts again
// from 1: 1 to 5 give 1, 6 to 10 give 2.
int UIItemDetailPanel::StarQuality(int stars) { return (stars + 4) / 5; }

// The index has to be stored first, because Init(id) runs Refresh at once and FillEquipment reads
// itemIndex there.
void UIItemDetailPanel::Init(int id, int index) {
  itemIndex = index;
  Init(id);
}

// Leaves itemIndex as it is: -1 on a fresh panel, which gives the plain table values, or the index
// of an earlier two-argument Init.
void UIItemDetailPanel::Init(int id) {
  itemId = id;
  const bool red = IsRedEquipment(id);
  if (red) {
    ShowRedEffect();
    if (imgIcon.IsLive())
      if (engine::GameObject* holder = imgIcon->gameObject()->parent())
        if (auto* anim = holder->GetComponent<engine::Animation>()) anim->Play();
  }
  // Set for both outcomes, so a panel filled again with an item that is not red loses the tip.
  if (engine::Transform* tips = transform()->Find("animaNode/BG/tips")) tips->gameObject()->SetActive(red);
  Refresh();
}

// One effect at most, as the cells keep it: a second Init re-tints the one there.
void UIItemDetailPanel::ShowRedEffect() {
  // Returning before effectLoading_ is set lets a later Init try again once there is a holder.
  if (!effectRoot.IsLive()) return;
  auto tint = [](engine::GameObject* fx, int id) {
    if (auto* g = fx->GetComponentInChildren<engine::SkeletonGraphic>(true)) g->SetColor(GlobalFunc::GetEquipEffectColor(id));
  };
  if (effect_.IsLive()) {
    tint(effect_.get(), itemId);
    effectRoot->SetActive(true);
    return;
  }
  if (effectLoading_) return;
  effectLoading_ = true;
  // The load may finish after the panel has been closed, so the callback keeps a Ref and tests it
  // before it touches a member.
  engine::Ref<UIItemDetailPanel> self(this);
  GlobalFunc::LoadTemplate("Effect/ShenQiEffect", effectRoot.get(), [self, tint](engine::GameObject* fx) {
    // self is tested first, as the other two tests read through it. An object that arrives with no
    // place to go is destroyed here, or it would be left without an owner.
    if (!self.IsLive() || self->effect_.IsLive() || !self->effectRoot.IsLive()) {
      engine::GameObject::Destroy(fx);
      return;
    }
    self->effectLoading_ = false;
    self->effect_ = engine::Ref<engine::GameObject>(fx);
    // Uses the panel's id of this moment, not that of the request: if Init(A) starts the load and
    // Init(B), also red, follows before it ends, the tint is B's.
    tint(fx, self->itemId);
    self->effectRoot->SetActive(true);
  });
}

void UIItemDetailPanel::Refresh() {
  const CurrencyHelper& items = Items();
  const EBagItemType type = items.GetItemType(itemId);
  if (imgIcon.IsLive()) imgIcon->Refresh(itemId, -1);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(items.GetItemQuality(itemId)));
  SetText(txtName, items.GetName(itemId));
  SetText(txtDesc2, items.GetDesc2(itemId));
  ShowParent(txtDesc2, true);

  const int equipId = items.GetReferEquipId(itemId);
  const int artId = items.GetReferWuXue(itemId);
  if (type == EBagItemType::Equipment) {
    FillEquipment(equipId);
  } else {
    SetText(txtDesc1, items.GetDesc1(itemId));
    // FillEquipment decides on the stars for equipment alone, so other types must hide a strip
    // left from an earlier item.
    if (equipXing.IsLive()) equipXing->gameObject()->SetActive(false);
  }

  Show(talentObj, artId > 0);
  if (artId > 0 && talentObj.IsLive())
    if (auto* stars = talentObj->GetComponent<UITalentAddin>()) stars->SetItemId(itemId);
  const auto [needAttribute, need] = item_card::Requirement(artId, equipId);
  // A manual's line shows even at 0: the card states what learning it takes.
  const bool needShown = (type == EBagItemType::Equipment && equipId > 0 && need >= 1) ||
                         (type == EBagItemType::DianJi && artId > 0);
  item_card::FillRequirement(txtNeed, needShown, needAttribute, need);

  std::string little = items.GetLittleType(itemId);
  if (items.IsUnique(itemId)) little += HelperMgr::GetLang1("bag_unique");
  SetText(txtlittleType, little);

  // An artId of 0 or less means the item refers to no manual; the && then skips the lookup in the
  // player's data.
  Show(learnFlag, artId > 0 && PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).IsHaveWuXue(artId));
  item_card::FillMaterials(itemId, txtJuan1, txtJuan2, txtJuan3);

  // The cast selects the GetValue overload for currencies; other types are looked up by their
  // plain item id.
  if (type == EBagItemType::Currency)
    SetText(txtHaveCnt, GlobalFunc::FormatNum(Purse().GetValue(static_cast<CurrencyEnum>(itemId))));
  else
    SetText(txtHaveCnt, GlobalFunc::FormatNum(Purse().GetValue(itemId)));
  SetText(fromtips, items.GetFromTips(itemId));
}

// The first line adds the bonus to the table value before printing: 100 from the table and 20 from
// strengthening read as the attribute's name and +120. An index below 0 stands for no bag piece,
// so both bonus and stars stay 0.
void UIItemDetailPanel::FillEquipment(int equipId) {
  const EquipmentHelper& equipment = HelperMgr::Get<EquipmentHelper>();
  const Equipment& worn = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
  const EAttribute attribute = equipment.GetProvideAttribute(equipId);
  int64_t bonus = 0;
  if (itemIndex >= 0) {
    // Kinds other than Weapon and HuJia keep a bonus of 0, though their stars are still read
    // below.
    const EEquipType kind = equipment.GetEquipType(equipId);
    if (kind == EEquipType::Weapon) bonus = worn.GetWeaponStrongAttr(itemIndex, attribute);
    else if (kind == EEquipType::HuJia) bonus = worn.GetHuJiaStrongAttr(itemIndex, attribute);
  }
  SetText(txtDesc1, HelperMgr::Get<AttributeHelper>().GetName(attribute) + "+" +
                        std::to_string(equipment.GetProvideAttributeValue(equipId) + bonus));
  const int stars = itemIndex >= 0 ? worn.GetStrongerXing(itemIndex) : 0;
  // The description is already written by now, so a template without a star strip still gets it.
  if (!equipXing.IsLive()) return;
  if (stars > 0) {
    // One kStarWidth for each star shown: 7 stars give StarsShown 2, a width of 64, and the colour
    // of quality 2.
    equipXing->sizeDelta.x = kStarWidth * static_cast<float>(StarsShown(stars));
    if (auto* img = equipXing->GetComponent<engine::Image>())
      img->SetColor(Hex(GlobalFunc::GetColor(static_cast<EQuality>(StarQuality(stars)), false)));
  }
  equipXing->gameObject()->SetActive(stars > 0 && itemIndex >= 0);
}

void UIItemDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
