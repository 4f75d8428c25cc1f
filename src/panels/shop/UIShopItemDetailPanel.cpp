/*
 * Shows a single good in full and lets the player buy, lock or unlock it. Init stores the good and
 * resolves its item id, then Refresh fills the card, the amount held and the buy button. The
 * button handlers pass the request to the shop and act on its yes or no, so the rules for buying
 * and locking stay there. The good is shared with the page's row, and its index is what identifies
 * it to the shop.
 */
#include "panels/shop/UIShopItemDetailPanel.h"

#include "config/CurrencyHelper.h"
#include "config/GuiBinLingHelper.h"
#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/shop/ShopRules.h"
#include "ui/ItemCardText.h"
#include "ui/ItemIcon.h"
#include "ui/UIResumeButton.h"

REGISTER_COMPONENT(UIShopItemDetailPanel, engine::Component) {
  type.Field("imgIcon", &UIShopItemDetailPanel::imgIcon);
  type.Field("imgQuality", &UIShopItemDetailPanel::imgQuality);
  type.Field("txtName", &UIShopItemDetailPanel::txtName);
  type.Field("txtDesc1", &UIShopItemDetailPanel::txtDesc1);
  type.Field("txtDesc2", &UIShopItemDetailPanel::txtDesc2);
  type.Field("talentObj", &UIShopItemDetailPanel::talentObj);
  type.Field("txtNeed", &UIShopItemDetailPanel::txtNeed);
  type.Field("txtlittleType", &UIShopItemDetailPanel::txtlittleType);
  type.Field("txtHaveCnt", &UIShopItemDetailPanel::txtHaveCnt);
  type.Field("Lock", &UIShopItemDetailPanel::Lock);
  type.Field("Unlock", &UIShopItemDetailPanel::Unlock);
  type.Field("learnFlag", &UIShopItemDetailPanel::learnFlag);
  type.Field("resumeBtn", &UIShopItemDetailPanel::resumeBtn);
  type.Field("txtJuan1", &UIShopItemDetailPanel::txtJuan1);
  type.Field("txtJuan2", &UIShopItemDetailPanel::txtJuan2);
  type.Field("txtJuan3", &UIShopItemDetailPanel::txtJuan3);
  type.Method("OnBuyClick", &UIShopItemDetailPanel::OnBuyClick);
  type.Method("OnLockClick", &UIShopItemDetailPanel::OnLockClick);
  type.Method("OnUnlockClick", &UIShopItemDetailPanel::OnUnlockClick);
  type.Method("Close", &UIShopItemDetailPanel::Close);
}

namespace {
constexpr float kIconWidth = 180;

Shop& TheShop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t.IsLive()) t->SetText(s);
}
}  // namespace

void UIShopItemDetailPanel::Init(const std::shared_ptr<ShopItemData>& data_) {
  data = data_;
  // An item id of 0 stands for no good; Refresh and the button handlers return early in that case.
  itemId = data ? HelperMgr::Get<ShopItemPoolHelper>().GetItemId(data->id) : 0;
  Refresh();
}

// Worked out anew at each call from the pool price and the current guest level, so no stored price
// can go stale. It uses the charged rule, not the row's listed one, and the two may differ by 1.
int64_t UIShopItemDetailPanel::Price() const {
  if (!data) return 0;
  const int64_t price = HelperMgr::Get<ShopItemPoolHelper>().GetPrice(data->id);
  return shop_rules::ChargedPrice(price, HelperMgr::Get<GuiBinLingHelper>().GetZheKou(TheShop().GetGuiBinLv()));
}

void UIShopItemDetailPanel::Refresh() {
  if (!data) return;
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  if (imgIcon.IsLive()) imgIcon->Refresh(itemId, kIconWidth);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(items.GetItemQuality(itemId)));
  SetText(txtName, items.GetName(itemId));
  SetText(txtDesc2, items.GetDesc2(itemId));
  item_card::ShowParent(txtDesc2, true);
  item_card::FillDescription(itemId,
                             {txtDesc1, talentObj, txtNeed, txtlittleType, learnFlag, txtJuan1, txtJuan2, txtJuan3});
  RefreshLockState();
  const Currency& purse = PlayerData::GetCurrency();
  // For items of the currency type the item id doubles as the CurrencyEnum value, so the purse is
  // asked through the enum; other items are counted by plain id.
  if (items.GetItemType(itemId) == EBagItemType::Currency)
    SetText(txtHaveCnt, GlobalFunc::FormatNum(purse.GetValue(static_cast<CurrencyEnum>(itemId))));
  else
    SetText(txtHaveCnt, GlobalFunc::FormatNum(purse.GetValue(itemId)));
  // The price goes through decimal text because mpz_class has no constructor for long long, which
  // int64_t is on some platforms. The button gets the price and the silver-side balance under
  // YinLiang, both as big integers.
  if (resumeBtn.IsLive()) resumeBtn->InitResume(mpz_class(std::to_string(Price()), 10), purse.GetValue(CurrencyEnum::YinLiang));
}

void UIShopItemDetailPanel::RefreshLockState() {
  // The shop is asked by index each time, so the buttons follow its record and not a copy. Exactly
  // one of the two is active; with no good it counts as not locked.
  const bool locked = data && TheShop().IsLockItem(data->index);
  if (Lock.IsLive()) Lock->SetActive(locked);
  if (Unlock.IsLive()) Unlock->SetActive(!locked);
}

void UIShopItemDetailPanel::OnBuyClick() {
  if (!data) return;
  // The panel closes on success alone. After a refusal it stays as it was, so the player can try
  // again.
  if (TheShop().BuyShop(itemId, data->index)) Close();
}

void UIShopItemDetailPanel::OnLockClick() {
  // A false result leaves the buttons and shows no message here; the text below is for a lock that
  // was really removed.
  if (!data || !TheShop().RemoveLockItem(data->index)) return;
  RefreshLockState();
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("unlock_shop_item_tip") +
                         HelperMgr::Get<CurrencyHelper>().GetColorName(itemId, true));
}

void UIShopItemDetailPanel::OnUnlockClick() {
  // The mirror of OnLockClick: the buttons are switched after the shop has accepted the lock,
  // since RefreshLockState reads the shop's record.
  if (!data || !TheShop().AddLockItem(data->index)) return;
  RefreshLockState();
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("lock_shop_tip") + HelperMgr::Get<CurrencyHelper>().GetColorName(itemId, true));
}

void UIShopItemDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
