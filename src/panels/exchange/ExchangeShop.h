#pragma once
// What the two exchange shops' rows share: the refund of a hand-back and the opening of the
// common buy and give-back dialogs over the page.
#include <cstdint>
#include <functional>

#include "data/Currency.h"

namespace exchange {

// percent x 0.01 x price in single precision, in that order, truncated toward zero and held
// inside the target width (an out-of-range or NaN product saturates, NaN gives 0).
int64_t Refund64(int percent, int price);
int32_t Refund32(int percent, int price);
// The shipped parameter "yanwu_huishou_price_percent" (both shops use it).
int HuiShouPercent();

// Both dialogs open without the backdrop: a blurred open would replace the feature panel the
// page lives in, and the rows refresh on the module's change event after the dialog acts.
// `whileOpen` is asked when the dialog has arrived; a row gone by then closes it again.
void OpenBuyDialog(int itemId, CurrencyEnum payItem, int64_t price, std::function<bool()> buy,
                   std::function<bool()> whileOpen);
// `takeBack` answers whether a piece went back; only then is the refund credited.
void OpenSellDialog(CurrencyEnum refundItem, int64_t refund, std::function<bool()> takeBack,
                    std::function<bool()> whileOpen);

}  // namespace exchange
