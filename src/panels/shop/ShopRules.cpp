/*
 * Pure calculations behind the shop's displays: prices, bar width, cooldown text, matching of
 * pre-ordered goods and trimming of typed text. The functions hold no state of their own. What
 * they need from the shop or the tables comes in as arguments or callbacks, so callers decide when
 * that data is read.
 */
#include "panels/shop/ShopRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/GlobalFunc.h"
#include "data/Shop.h"

namespace shop_rules {

// Rounding at ten times the scale keeps a product that float error left just under a whole number
// from being cut one lower. A price of 25 at 0.9 gives 225, then 22.5, and lists 22.
int64_t ListedDiscountPrice(int64_t price, float zk) {
  const float x = zk * static_cast<float>(price) * 10.0f;
  // The default rounding mode rounds halves to the even neighbour.
  const float r = std::nearbyint(x);
  const float q = std::trunc(r / 10.0f);
  // Casting a float outside the int64_t range is undefined, so such values saturate. The negated
  // test also catches NaN, which ends at the minimum because NaN > 0 is false.
  if (!(std::fabs(q) < 9.2e18f)) return q > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(q);
}

int64_t ChargedPrice(int64_t price, float zk) { return zk > 0 ? GlobalFunc::LongMultiFloat(price, zk) : price; }

bool ShowsDiscount(bool featureOpen, float zk) { return featureOpen && zk > 0 && zk < 1; }

float GuestBarWidth(double reputation, double need, float fullWidth) {
  // This also keeps a zero divisor out of the ratio. A reputation of 50 against a need of 200
  // fills 74.25 of a width of 297.
  if (!(need > 0)) return fullWidth;
  const double ratio = std::clamp(reputation / need, 0.0, 1.0);
  return static_cast<float>(ratio * fullWidth);
}

std::string CooldownText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds is 62 minutes and 5 seconds; 62 % 60 leaves 2, so the text is 02:05.
  return GlobalFunc::TwoDigits(seconds / 60 % 60) + ":" + GlobalFunc::TwoDigits(seconds % 60);
}

bool ShowsPreOrder(int32_t passLvCnt, int32_t curLevel) { return passLvCnt > 0 || curLevel > 9; }

std::vector<int> FoundPreOrdered(const std::vector<std::shared_ptr<ShopItemData>>& offer,
                                 const std::vector<int32_t>& preOrdered, const std::function<bool(int32_t)>& isLocked,
                                 const std::function<int(int)>& itemOfPoolId) {
  std::vector<int> found;
  for (auto it = offer.rbegin(); it != offer.rend(); ++it) {
    const std::shared_ptr<ShopItemData>& entry = *it;
    // The lock is looked up by the good's index in the shop, the match below by its pool id; the
    // two numbers are not interchangeable.
    if (!entry || entry->id <= 0 || isLocked(entry->index)) continue;
    if (std::find(found.begin(), found.end(), entry->id) != found.end()) continue;
    const int item = itemOfPoolId(entry->id);
    if (std::find(preOrdered.begin(), preOrdered.end(), item) != preOrdered.end()) found.push_back(entry->id);
  }
  return found;
}

std::string TrimInput(const std::string& text) {
  static const std::string kWide = "\xE3\x80\x80";  // U+3000
  size_t b = 0, e = text.size();
  for (;;) {
    // The cast is needed because isspace is undefined for negative char values, which UTF-8 bytes
    // can be.
    if (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    else if (e - b >= 3 && text.compare(b, 3, kWide) == 0) b += 3;
    else break;
  }
  for (;;) {
    if (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    else if (e - b >= 3 && text.compare(e - 3, 3, kWide) == 0) e -= 3;
    else break;
  }
  // Neither loop lets b pass e, so text of white space alone gives an empty string.
  return text.substr(b, e - b);
}

}  // namespace shop_rules
