#include "panels/recharge/UIYuanBaoShopItemDetailPanel.h"

#include "config/AttributeHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/YuanBaoShopHelper.h"
#include "core/GlobalFunc.h"
#include "data/ChongZhi.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemCardText.h"
#include "ui/ItemIcon.h"
#include "ui/UIResumeButton.h"
#include "ui/UITalentAddin.h"

REGISTER_COMPONENT(UIYuanBaoShopItemDetailPanel, engine::Component) {
  type.Field("imgIcon", &UIYuanBaoShopItemDetailPanel::imgIcon);
  type.Field("imgQuality", &UIYuanBaoShopItemDetailPanel::imgQuality);
  type.Field("txtName", &UIYuanBaoShopItemDetailPanel::txtName);
  type.Field("txtDesc1", &UIYuanBaoShopItemDetailPanel::txtDesc1);
  type.Field("txtDesc2", &UIYuanBaoShopItemDetailPanel::txtDesc2);
  type.Field("talentObj", &UIYuanBaoShopItemDetailPanel::talentObj);
  type.Field("txtNeed", &UIYuanBaoShopItemDetailPanel::txtNeed);
  type.Field("txtlittleType", &UIYuanBaoShopItemDetailPanel::txtlittleType);
  type.Field("learnFlag", &UIYuanBaoShopItemDetailPanel::learnFlag);
  type.Field("resumeBtn", &UIYuanBaoShopItemDetailPanel::resumeBtn);
  type.Field("txtJuan1", &UIYuanBaoShopItemDetailPanel::txtJuan1);
  type.Field("txtJuan2", &UIYuanBaoShopItemDetailPanel::txtJuan2);
  type.Field("txtJuan3", &UIYuanBaoShopItemDetailPanel::txtJuan3);
  type.Method("OnBuyClick", &UIYuanBaoShopItemDetailPanel::OnBuyClick);
  type.Method("Close", &UIYuanBaoShopItemDetailPanel::Close);
}

namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
}  // namespace

void UIYuanBaoShopItemDetailPanel::Init(int configIndex_) {
  configIndex = configIndex_;
  itemId = HelperMgr::Get<YuanBaoShopHelper>().GetRewardItemIdByIndex(configIndex);
  Refresh();
}

void UIYuanBaoShopItemDetailPanel::Refresh() {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  const EBagItemType type = items.GetItemType(itemId);
  if (imgIcon.IsLive()) imgIcon->Refresh(itemId, kIconWidth);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(items.GetItemQuality(itemId)));
  SetText(txtName, items.GetName(itemId));
  SetText(txtDesc2, items.GetDesc2(itemId));
  item_card::ShowParent(txtDesc2, true);

  const int equipId = items.GetReferEquipId(itemId);
  const int artId = items.GetReferWuXue(itemId);
  if (type == EBagItemType::Equipment) {
    const EquipmentHelper& equipment = HelperMgr::Get<EquipmentHelper>();
    const EAttribute attribute = equipment.GetProvideAttribute(equipId);
    SetText(txtDesc1, HelperMgr::Get<AttributeHelper>().GetName(attribute) + "+" +
                          std::to_string(equipment.GetProvideAttributeValue(equipId)));
  } else {
    SetText(txtDesc1, items.GetDesc1(itemId));
  }

  Show(talentObj, artId > 0);
  if (artId > 0 && talentObj.IsLive())
    if (auto* stars = talentObj->GetComponent<UITalentAddin>()) stars->SetItemId(itemId);
  const auto [needAttribute, need] = item_card::Requirement(artId, equipId);
  const bool needShown =
      need > 0 && ((type == EBagItemType::Equipment && equipId > 0) || (type == EBagItemType::DianJi && artId > 0));
  item_card::FillRequirement(txtNeed, needShown, needAttribute, need);

  std::string little = items.GetLittleType(itemId);
  if (items.IsUnique(itemId)) little += HelperMgr::GetLang1("bag_unique");
  SetText(txtlittleType, little);
  Show(learnFlag, artId > 0 && PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).IsHaveWuXue(artId));
  item_card::FillMaterials(itemId, txtJuan1, txtJuan2, txtJuan3);

  if (resumeBtn.IsLive())
    resumeBtn->InitResume(mpz_class(HelperMgr::Get<YuanBaoShopHelper>().GetPriceByIndex(configIndex)),
                          PlayerData::GetCurrency().GetValue(CurrencyEnum::JinYuanBao));
}

void UIYuanBaoShopItemDetailPanel::OnBuyClick() {
  const int shopId = HelperMgr::Get<YuanBaoShopHelper>().GetShopIdByIndex(configIndex);
  if (PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi).BuyOnYuanBaoShop(shopId)) Close();
}

void UIYuanBaoShopItemDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
