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

void FillRequirement(const engine::Ref<engine::Text>& txtNeed, bool shown, EAttribute attribute, int need) {
  if (!txtNeed.IsLive()) return;
  txtNeed->gameObject()->SetActive(shown);
  if (!shown) return;
  std::string text = HelperMgr::GetLang1("bag_need_attr_desc");
  const bool lacking = GlobalFunc::GetAttributeValue(static_cast<int>(attribute)) < need;
  GlobalFunc::FillBuilder(text, 0, HelperMgr::Get<AttributeHelper>().GetName(attribute));
  GlobalFunc::FillBuilder(text, 1, lacking ? GlobalFunc::GetDeficientColor() : GlobalFunc::GetAdditiveColor());
  GlobalFunc::FillBuilder(text, 2, std::to_string(need));
  txtNeed->SetText(text);
}

void FillMaterials(int itemId, const engine::Ref<engine::Text>& txtJuan1, const engine::Ref<engine::Text>& txtJuan2,
                   const engine::Ref<engine::Text>& txtJuan3) {
  const ItemCombineHelper& combine = HelperMgr::Get<ItemCombineHelper>();
  const bool material = combine.CheckIsMaterial(itemId);
  ShowParent(txtJuan1, material && HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) == EBagItemType::DianJi);
  if (!material) return;
  const ItemCombineConfig row = combine.GetConfig(itemId);
  const engine::Color have = Hex(GlobalFunc::GetAdditiveColor());
  const Currency& purse = PlayerData::GetDataForId<Currency>(DataEnum::Currency);
  const int mats[3] = {row.mat1, row.mat2, row.mat3};
  const engine::Ref<engine::Text>* texts[3] = {&txtJuan1, &txtJuan2, &txtJuan3};
  for (int i = 0; i < 3; ++i)
    if (texts[i]->IsLive()) (*texts[i])->SetColor(purse.GetValue(mats[i]) >= 1 ? have : engine::Color(1, 1, 1, 1));
}

}  // namespace item_card
