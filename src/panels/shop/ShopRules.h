#pragma once
// The arithmetic and the matching that the shop's panels show: the listed discount, the
// charged price, the guest bar, the cooldown text and the pre-ordered goods on offer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ShopItemData;

namespace shop_rules {

// The discounted price a row lists: zk x p x 10 in single precision, rounded half to even,
// then a tenth of it truncated. It can differ by 1 from the charged price.
int64_t ListedDiscountPrice(int64_t price, float zk);
// The price the detail shows and the purchase takes: the pool price when zk is 0 or less,
// else the x 1024 product, truncated.
int64_t ChargedPrice(int64_t price, float zk);
// Whether a row shows its discount.
bool ShowsDiscount(bool featureOpen, float zk);
// The fill width of the guest bar; a need of 0 or less counts as reached (a full bar).
float GuestBarWidth(double reputation, double need, float fullWidth);
// The advert cooldown as minutes and seconds of the hour ("mm:ss"): hours are dropped.
std::string CooldownText(int32_t seconds);
// The pre-order button: after a cleared run, or from level 10 on before the first.
bool ShowsPreOrder(int32_t passLvCnt, int32_t curLevel);
// The shop pool ids of the goods on offer, last to first, that are pre-ordered (their pool
// row's item is in `preOrdered`) and not locked; each id once.
std::vector<int> FoundPreOrdered(const std::vector<std::shared_ptr<ShopItemData>>& offer,
                                 const std::vector<int32_t>& preOrdered, const std::function<bool(int32_t)>& isLocked,
                                 const std::function<int(int)>& itemOfPoolId);
// The search text without leading and trailing white space (ASCII and the full-width space
// U+3000 that Chinese input methods type).
std::string TrimInput(const std::string& text);

}  // namespace shop_rules
