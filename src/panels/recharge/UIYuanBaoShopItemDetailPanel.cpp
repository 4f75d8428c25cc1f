/*
 * Shows one item of the ingot shop as a card and buys it on request. Init stores the table index
 * and the reward item's id, then Refresh draws the card: the item's own data is looked up by
 * itemId, the price by configIndex. The buy button goes back to configIndex for the shop id, so
 * Init has to come before any tap.
 */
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
// Lets the template leave out a label: a Ref that is not live is skipped.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
}  // namespace

void UIYuanBaoShopItemDetailPanel::Init(int configIndex_) {
  configIndex = configIndex_;
  itemId = HelperMgr::Get<YuanBaoShopHelper>().GetRewardItemIdByIndex(configIndex);
  Refresh();
}

void UIYuanBaoShopItemDetailPanel::Refresh() {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  if (imgIcon.IsLive()) imgIcon->Refresh(itemId, kIconWidth);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(items.GetItemQuality(itemId)));
  SetText(txtName, items.GetName(itemId));
  // txtDesc2 is not among the fields handed to FillDescription, so its text and its parent's
  // visibility are settled here.
  SetText(txtDesc2, items.GetDesc2(itemId));
  item_card::ShowParent(txtDesc2, true);

  // The braces fill the fields by position. Several are text labels of the same type, so swapping
  // two would still compile and put the words in the wrong label.
  item_card::FillDescription(
      itemId, {txtDesc1, talentObj, txtNeed, txtlittleType, learnFlag, txtJuan1, txtJuan2, txtJuan3});

  // The price goes first and the ingots held second; both are mpz_class, so the compiler would not
  // notice a swap.
  if (resumeBtn.IsLive())
    resumeBtn->InitResume(mpz_class(HelperMgr::Get<YuanBaoShopHelper>().GetPriceByIndex(configIndex)),
                          PlayerData::GetCurrency().GetValue(CurrencyEnum::JinYuanBao));
}

// There is no check of the ingots here: BuyOnYuanBaoShop decides, and its result alone closes the
// card. An unset configIndex would be 0, which is the first row of the table.
void UIYuanBaoShopItemDetailPanel::OnBuyClick() {
  const int shopId = HelperMgr::Get<YuanBaoShopHelper>().GetShopIdByIndex(configIndex);
  if (PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi).BuyOnYuanBaoShop(shopId)) Close();
}

void UIYuanBaoShopItemDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
