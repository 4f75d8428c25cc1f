/*
 * Turns a shop price into a hand-back refund and opens the common buy and sell dialogs for the
 * exchange rows. The refund goes through Product and then Truncated, which makes the float fit the
 * requested integer width. The dialogs arrive through a callback, so an open carries its values
 * and functions along and asks whileOpen before filling the dialog in.
 */
#include "panels/exchange/ExchangeShop.h"

#include <cmath>
#include <limits>
#include <utility>

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/scene/GameObject.h"
#include "ui/UICommonBuyItemPanel.h"
#include "ui/UICommonSellTipPanel.h"

namespace exchange {

namespace {
template <typename T>
T Truncated(float value) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // The limits as floats: 2^31 and 2^63 are exact, the top of the range is not.
  constexpr float top = -static_cast<float>(std::numeric_limits<T>::min());
  // For int32_t, 2147483648.0f is already one past the largest value, so equality must saturate
  // too.
  if (value >= top) return std::numeric_limits<T>::max();
  if (value <= static_cast<float>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

// 50 percent of 25 gives 0.5 x 25 = 12.5, which Truncated makes 12. Beyond 2^24 a float can't hold
// every integer, so a larger price may round before the multiplication.
float Product(int percent, int price) {
  const float ratio = static_cast<float>(percent) * 0.01f;
  return ratio * static_cast<float>(price);
}

constexpr const char* kBuyPanel = "UICommonBuyItemPanel";
constexpr const char* kSellPanel = "UICommonSellTipPanel";
constexpr const char* kSellText = "yanwu_hui_shou_tip";
}  // namespace

int64_t Refund64(int percent, int price) { return Truncated<int64_t>(Product(percent, price)); }
int32_t Refund32(int percent, int price) { return Truncated<int32_t>(Product(percent, price)); }

int HuiShouPercent() { return HelperMgr::Get<CanshuHelper>().GetYanWuHuiShouPricePercent(); }

void OpenBuyDialog(int itemId, CurrencyEnum payItem, int64_t price, std::function<bool()> buy,
                   std::function<bool()> whileOpen) {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) return;
  mgr->NoBlurOpenPanelCall(kBuyPanel, [itemId, payItem, price, buy = std::move(buy),
                                       whileOpen = std::move(whileOpen)](engine::GameObject* panel) {
    auto* dialog = panel ? panel->GetComponent<UICommonBuyItemPanel>() : nullptr;
    if (!dialog) return;
    // An empty whileOpen counts as still wanted; otherwise a row that went during the load gets
    // its dialog destroyed unfilled.
    if (whileOpen && !whileOpen()) {
      engine::GameObject::Destroy(panel);
      return;
    }
    dialog->Init(itemId, payItem, price, buy);
  });
}

void OpenSellDialog(CurrencyEnum refundItem, int64_t refund, std::function<bool()> takeBack,
                    std::function<bool()> whileOpen) {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) return;
  mgr->NoBlurOpenPanelCall(kSellPanel, [refundItem, refund, takeBack = std::move(takeBack),
                                        whileOpen = std::move(whileOpen)](engine::GameObject* panel) {
    auto* dialog = panel ? panel->GetComponent<UICommonSellTipPanel>() : nullptr;
    if (!dialog) return;
    if (whileOpen && !whileOpen()) {
      engine::GameObject::Destroy(panel);
      return;
    }
    dialog->Init(refundItem, refund, HelperMgr::GetLang1(kSellText), takeBack);
  });
}

}  // namespace exchange
