#pragma once
// What the duel and trial exchange shops share around a purchase: the checks before paying
// (each refusal toasts its reason) and the marquee line for a notable item.
#include <cstdint>
#include <string>

namespace ExchangeShop {

// Whether `price` of `payItem` can be paid for one `itemId`: enough of the payment, room in
// the bag, and no second piece of a unique item.
bool CanBuy(int32_t payItem, int64_t price, int32_t itemId);
// The marquee line `lang2Key` with the unnamed player, the shop's name (`placeKey` of the
// second text table) and the item's name.
void Announce(const std::string& lang2Key, const std::string& placeKey, int32_t itemId);

}  // namespace ExchangeShop
