#include "ui/UICommonSellTipPanel.h"

#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UICommonSellTipPanel, engine::Component) {
  type.Field("txtPs", &UICommonSellTipPanel::txtPs);
  type.Field("txtPrice", &UICommonSellTipPanel::txtPrice);
  type.Field("iconShow", &UICommonSellTipPanel::iconShow);
  type.Method("OnConfirmClick", &UICommonSellTipPanel::OnConfirmClick);
  type.Method("Close", &UICommonSellTipPanel::Close);
}

void UICommonSellTipPanel::Init(CurrencyEnum rewardItem_, int64_t price_, const std::string& ps,
                                std::function<bool()> confirmCallback) {
  rewardItem = rewardItem_;
  price = price_;
  callback = std::move(confirmCallback);
  if (txtPrice.IsLive()) txtPrice->SetText(std::to_string(price));
  if (txtPs.IsLive()) txtPs->SetText(ps);
  if (iconShow.IsLive()) iconShow->SetIcon(rewardItem);
}

void UICommonSellTipPanel::OnConfirmClick() {
  // The prompt goes at the end of the frame: a second tap before then pays nothing more.
  if (closing_) return;
  closing_ = true;
  // A piece that is no longer there (handed back elsewhere, or the action missing) earns nothing.
  const bool taken = callback && callback();
  if (taken) {
    const mpz_class amount(static_cast<long>(price));
    PlayerData::GetCurrency().AddValue(rewardItem, amount, true);
    GlobalFunc::ShowGetCurrencyPz(static_cast<int>(rewardItem), amount, true);
  }
  engine::GameObject::Destroy(gameObject());
}

void UICommonSellTipPanel::Close() {
  closing_ = true;
  engine::GameObject::Destroy(gameObject());
}
