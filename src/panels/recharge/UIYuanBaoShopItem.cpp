/*
 * Draws one row of goods and turns a tap into a purchase or a further panel. Init does the work
 * that depends on the table row alone, then calls Refresh for the parts that change with play: the
 * remaining limit, and the price with its colour. Between Start and OnDestroy the row also listens
 * for YuanBaoShopItemStateChange, and each such event runs Refresh again.
 */
#include "panels/recharge/UIYuanBaoShopItem.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/YuanBaoShopHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/ChongZhi.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/privilege/TeQuanRows.h"
#include "panels/recharge/UIYuanBaoShopItemDetailPanel.h"
#include "ui/ItemCardText.h"
#include "ui/ItemIcon.h"

REGISTER_COMPONENT(UIYuanBaoShopItem, engine::Component) {
  type.Field("txtName", &UIYuanBaoShopItem::txtName);
  type.Field("txtLimitBuy", &UIYuanBaoShopItem::txtLimitBuy);
  type.Field("txtRewardCnt", &UIYuanBaoShopItem::txtRewardCnt);
  type.Field("txtPrice", &UIYuanBaoShopItem::txtPrice);
  type.Field("imgQuality", &UIYuanBaoShopItem::imgQuality);
  type.Field("imgIcon", &UIYuanBaoShopItem::imgIcon);
  type.Field("Flag", &UIYuanBaoShopItem::Flag);
  type.Field("maxIconWidth", &UIYuanBaoShopItem::maxIconWidth);
  type.Method("OnClick", &UIYuanBaoShopItem::OnClick);
}

namespace {
const YuanBaoShopHelper& Goods() { return HelperMgr::Get<YuanBaoShopHelper>(); }
ChongZhi& Module() { return PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi); }
// The table's int price is widened to mpz_class, the type the currency check is given.
bool IngotsCover(int price) { return PlayerData::GetCurrency().CheckCnt(CurrencyEnum::JinYuanBao, mpz_class(price)); }
}  // namespace

void UIYuanBaoShopItem::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::YuanBaoShopItemStateChange, this,
                                            &UIYuanBaoShopItem::OnStateChange);
  listening_ = true;
}

// The flag limits the removal to a listener that Start really added. Without the removal, the
// event manager would keep a handler bound to a destroyed row.
void UIYuanBaoShopItem::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::YuanBaoShopItemStateChange, this,
                                                 &UIYuanBaoShopItem::OnStateChange);
  listening_ = false;
}

void UIYuanBaoShopItem::Init(int configIndex_) {
  configIndex = configIndex_;
  const YuanBaoShopHelper& goods = Goods();
  itemId = goods.GetRewardItemIdByIndex(configIndex);
  shopId = goods.GetShopIdByIndex(configIndex);
  if (txtName.IsLive()) txtName->SetText(goods.GetNameByIndex(configIndex));
  if (txtRewardCnt.IsLive()) txtRewardCnt->SetText(std::to_string(goods.GetRewardCntByIndex(configIndex)));
  if (imgIcon.IsLive()) {
    // The picture may arrive after the row or its image is gone, so the callback checks both
    // through the Ref.
    engine::Ref<UIYuanBaoShopItem> self(this);
    ItemIcon::LoadPicture(goods.GetIconByIndex(configIndex), imgIcon.get(), [self] {
      if (!self.IsLive() || !self->imgIcon.IsLive()) return;
      const float width = self->imgIcon->rectTransform()->size().x;
      // A width of 0 would make the division below meaningless.
      if (width <= 0) return;
      // The icon is scaled to exactly maxIconWidth, up as well as down: at 100, a picture 200 wide
      // gets 0.5 and one 50 wide gets 2. Using s on both axes keeps its proportions.
      const float s = self->maxIconWidth / width;
      self->imgIcon->transform()->SetLocalScale({s, s, 1});
    });
  }
  if (imgQuality.IsLive()) {
    imgQuality->SetColor(GlobalFunc::GetColorObj(HelperMgr::Get<CurrencyHelper>().GetItemQuality(itemId)));
    imgQuality->SetNativeSize();
  }
  const std::string badge = goods.GetJiaoBiaoContentByIndex(configIndex);
  if (Flag.IsLive()) {
    // An empty badge text hides the whole Flag, so the label's old text can stay.
    if (!badge.empty()) {
      engine::Text* text = Flag->GetComponentInChildren<engine::Text>(true);
      if (text) text->SetText(badge);
    }
    Flag->SetActive(!badge.empty());
  }
  Refresh();
}

void UIYuanBaoShopItem::Refresh() {
  // shopId is 0 until Init has run, so an event that comes earlier changes nothing.
  if (shopId <= 0) return;
  const YuanBaoShopHelper& goods = Goods();
  const int limit = goods.GetLimitBuyById(shopId);
  if (txtLimitBuy.IsLive()) {
    if (limit <= 0) {
      txtLimitBuy->SetText("");
    } else {
      std::string text = HelperMgr::GetLang1("limit_buy_today");
      // Slot 0 takes what is left today and slot 1 the limit: a limit of 5 with 2 bought gives 3
      // and 5. A limit of 0 or less means no limit and clears the label above.
      GlobalFunc::FillBuilder(text, 0, std::to_string(limit - Module().GetYuanBaoShopBuyCnt(shopId)));
      GlobalFunc::FillBuilder(text, 1, std::to_string(limit));
      txtLimitBuy->SetText(text);
    }
  }
  if (txtPrice.IsLive()) {
    const int price = goods.GetPriceById(shopId);
    txtPrice->SetText(std::to_string(price));
    txtPrice->SetColor(item_card::Hex(IngotsCover(price) ? yuanbao_price::kEnough : yuanbao_price::kLacking));
  }
}

void UIYuanBaoShopItem::OnClick() {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (Goods().IsTanWindos(configIndex)) {
    // Over the shop without a backdrop of its own: the shop stays open beneath.
    if (panels)
      panels->NoBlurNohideOpenPanelCall(kDetailPanel, [index = configIndex](engine::GameObject* panel) {
        // The callback carries a copy of the index, not the row, so it does not depend on the row
        // still being there.
        if (auto* detail = panel->GetComponent<UIYuanBaoShopItemDetailPanel>()) detail->Init(index);
      });
    return;
  }
  // No Refresh follows a purchase here; the row is redrawn when the state event reaches it.
  if (Module().BuyOnYuanBaoShop(shopId)) return;
  // Only a lack of ingots leads to the recharge tip; the module has toasted the reason.
  if (!IngotsCover(Goods().GetPriceById(shopId)) && panels) panels->NoBlurNohideOpenPanelCall(kTipPanel, nullptr);
}
