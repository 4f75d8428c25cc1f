/*
 * Fills the text lines of an item card from the config tables and the player's data.
 * FillDescription handles a whole buy card: it resolves the item to an equipment id and an art id,
 * then passes them through Requirement and FillRequirement and ends with FillMaterials. Nothing is
 * remembered between calls, so a card has to be filled again after the player's attributes or
 * holdings change. References are checked before use, so a card may lack some of the lines.
 */
#include "ui/ItemCardText.h"

#include "config/AttributeHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/ItemCombineHelper.h"
#include "config/WuXueHelper.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "ui/UITalentAddin.h"
#include "engine/ui/ColorUtility.h"

namespace item_card {

engine::Color Hex(const std::string& text) {
  engine::Color c;
  engine::ColorUtility::TryParseHtmlString(text, c);
  return c;
}

void ShowParent(const engine::Ref<engine::Text>& text, bool on) {
  if (text.IsLive() && text->gameObject()->parent()) text->gameObject()->parent()->SetActive(on);
}

std::pair<EAttribute, int> Requirement(int artId, int equipId) {
  if (equipId > 0) {
    const EquipmentHelper& equipment = HelperMgr::Get<EquipmentHelper>();
    return {equipment.GetNeedAttribute(equipId), equipment.GetNeedAttributeValue(equipId)};
  }
  if (artId > 0) {
    const WuXueHelper& arts = HelperMgr::Get<WuXueHelper>();
    return {arts.GetStudyNeedAttribute(artId), arts.GetStudyNeedAttributeValue(artId)};
  }
  return {EAttribute::None, 0};
}

// A hidden line returns before the text is built, so the caller may pass EAttribute::None together
// with shown = false.
void FillRequirement(const engine::Ref<engine::Text>& txtNeed, bool shown, EAttribute attribute, int need) {
  if (!txtNeed.IsLive()) return;
  txtNeed->gameObject()->SetActive(shown);
  if (!shown) return;
  std::string text = HelperMgr::GetLang1("bag_need_attr_desc");
  // Meeting the need exactly is enough: with a need of 10, a value of 9 is lacking and 10 is not.
  const bool lacking = GlobalFunc::GetAttributeValue(static_cast<int>(attribute)) < need;
  // Slot 0 takes the attribute's name, slot 1 the colour and slot 2 the number; a changed text
  // must keep these slot numbers.
  GlobalFunc::FillBuilder(text, 0, HelperMgr::Get<AttributeHelper>().GetName(attribute));
  GlobalFunc::FillBuilder(text, 1, lacking ? GlobalFunc::GetDeficientColor() : GlobalFunc::GetAdditiveColor());
  GlobalFunc::FillBuilder(text, 2, std::to_string(need));
  txtNeed->SetText(text);
}

void FillMaterials(int itemId, const engine::Ref<engine::Text>& txtJuan1, const engine::Ref<engine::Text>& txtJuan2,
                   const engine::Ref<engine::Text>& txtJuan3) {
  const ItemCombineHelper& combine = HelperMgr::Get<ItemCombineHelper>();
  const bool material = combine.CheckIsMaterial(itemId);
  // This runs before the early return so that a reused card hides the line of the item it showed
  // before. Only the first text's parent is switched, and a material that is not a DianJi item
  // keeps it hidden although the colours below are still set.
  ShowParent(txtJuan1, material && HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) == EBagItemType::DianJi);
  if (!material) return;
  const ItemCombineConfig row = combine.GetConfig(itemId);
  const engine::Color have = Hex(GlobalFunc::GetAdditiveColor());
  const Currency& purse = PlayerData::GetDataForId<Currency>(DataEnum::Currency);
  const int mats[3] = {row.mat1, row.mat2, row.mat3};
  const engine::Ref<engine::Text>* texts[3] = {&txtJuan1, &txtJuan2, &txtJuan3};
  // Each material is judged alone and one piece is enough: a count of 1 or 5 gives the additive
  // colour, 0 gives white.
  for (int i = 0; i < 3; ++i)
    if (texts[i]->IsLive()) (*texts[i])->SetColor(purse.GetValue(mats[i]) >= 1 ? have : engine::Color(1, 1, 1, 1));
}

void FillDescription(int itemId, const Description& card) {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  const EBagItemType type = items.GetItemType(itemId);
  const int equipId = items.GetReferEquipId(itemId);
  const int artId = items.GetReferWuXue(itemId);
  auto setText = [](const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text.IsLive()) text->SetText(value);
  };
  auto show = [](const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj.IsLive()) obj->SetActive(on);
  };
  if (type == EBagItemType::Equipment) {
    const EquipmentHelper& equipment = HelperMgr::Get<EquipmentHelper>();
    const EAttribute provided = equipment.GetProvideAttribute(equipId);
    setText(card.txtDesc1, HelperMgr::Get<AttributeHelper>().GetName(provided) + "+" +
                               std::to_string(equipment.GetProvideAttributeValue(equipId)));
  } else {
    setText(card.txtDesc1, items.GetDesc1(itemId));
  }

  show(card.talentObj, artId > 0);
  // The stars are updated only for an item with an art; otherwise they keep their last item while
  // hidden.
  if (artId > 0 && card.talentObj.IsLive())
    if (auto* stars = card.talentObj->GetComponent<UITalentAddin>()) stars->SetItemId(itemId);
  const auto [needAttribute, need] = Requirement(artId, equipId);
  // Unlike the item detail card, a manual without a requirement shows no line here.
  const bool needShown = need >= 1 && ((type == EBagItemType::Equipment && equipId > 0) ||
                                       (type == EBagItemType::DianJi && artId > 0));
  // A piece of equipment with a need of 15 shows the line, one with 0 hides it, and an item of any
  // type but these two hides it whatever the need.
  FillRequirement(card.txtNeed, needShown, needAttribute, need);

  std::string little = items.GetLittleType(itemId);
  if (items.IsUnique(itemId)) little += HelperMgr::GetLang1("bag_unique");
  setText(card.txtlittleType, little);
  // The art id is tested first, so the player's arts are looked up only for an item that has one.
  show(card.learnFlag, artId > 0 && PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).IsHaveWuXue(artId));
  FillMaterials(itemId, card.txtJuan1, card.txtJuan2, card.txtJuan3);
}

}  // namespace item_card
