/*
 * Runs a shop offer with stored refreshes, locked entries, two kinds of level and purchases. An
 * entry is listed in shopItems and found through shopIndexDic by its index, while lockShopIndex
 * holds the indexes to keep; the methods that add, refresh or remove entries must keep the three
 * in step. AfterLoad rebuilds the lookup from the record, and CtorLastCheck draws a first offer
 * and settles the recovery for the time away. From then on Update counts recoverTimer down, and
 * the saved recoverTimeStamp holds the matching end time, from which a later start resumes.
 */
#include "data/Shop.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/GuiBinLingHelper.h"
#include "config/HelperMgr.h"
#include "config/ShopItemFuYuanWeightHelper.h"
#include "config/ShopItemPoolHelper.h"
#include "config/SearchTool.h"
#include "config/ShopLvHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/PoolMgr.h"
#include "core/SaturatingTruncate.h"
#include "core/TimeTool.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {
const CanshuHelper& Params() { return HelperMgr::Get<CanshuHelper>(); }
const ShopLvHelper& ShopLevels() { return HelperMgr::Get<ShopLvHelper>(); }
const GuiBinLingHelper& GuestLevels() { return HelperMgr::Get<GuiBinLingHelper>(); }
ShopItemPoolHelper& Pool() { return HelperMgr::Get<ShopItemPoolHelper>(); }
PoolMgr<ShopItemData>& Records() { return PoolMgr<ShopItemData>::Instance(); }
const ZhenWuDian& Hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
const Talent& Talents() { return PlayerData::GetDataForId<Talent>(DataEnum::Talent); }

int64_t Now() { return TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime()); }
int32_t RecoverTime() { return Params().GetRefreshCntRecoverTime(); }

// Sums are formed in 64 bits and cut here, so adding to a nearly full counter stops at 2147483647
// instead of overflowing.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Raise(CV_EventType type, const std::string& info = "") { EventManager::Instance().EventTrigger(type, info); }

void Tip(const std::string& key) { GlobalFunc::MorePiaoZi(HelperMgr::GetLang1(key)); }
void Tip(const std::string& key, const std::string& arg) {
  std::string text = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(text, 0, arg);
  GlobalFunc::MorePiaoZi(text);
}

mpz_class Silver() { return PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang); }

// Forgiven shortfall of the upgrade after a rewarded advert.
constexpr int64_t kNoYingliangShortMax = 200000;
}  // namespace

ShopData Shop::FreshRecord() {
  const ShopLvHelper& levels = ShopLevels();
  ShopData rec;
  rec.shopLv = levels.GetFirstLv();
  rec.guibinLv = 0;
  rec.curCreateIndex = 0;
  rec.releaseRefreshCnt = levels.RowCount() == 0 ? 0 : levels.GetRewardRefreshCnt(rec.shopLv);
  return rec;
}

std::string Shop::InitData() {
  // The entries return to the pool before the record that lists them is replaced. isNew then makes
  // CtorLastCheck draw the first offer.
  for (const auto& item : _Data.shopItems) Records().Push(item);
  _Data = FreshRecord();
  shopIndexDic.clear();
  isNew = true;
  recoverTimer = 0;
  return data_record::Write(_Data);
}

bool Shop::ReadDocument(const std::string& text, std::string& error) {
  // An older document without the shop level or the refreshes reads those of a new shop,
  // not level 0 with none.
  return ReadInto(_Data, FreshRecord(), text, error);
}

void Shop::AfterLoad() {
  shopIndexDic.clear();
  for (const auto& item : _Data.shopItems) {
    shopIndexDic[item->index] = item;
    // The lock list decides; an entry's own flag follows it.
    item->isLock = IsLockItem(item->index);
  }
  // The pool's search list belongs to the table reader and lives with it; a registry built
  // again over the same tables (ResetAllInit) finds it built and appends nothing.
  ShopItemPoolHelper& pool = Pool();
  if (pool.GetSearchIndexList().empty()) pool.BuildSearchIndex();
}

void Shop::CtorLastCheck() {
  // Tokens are converted first, so that the recovery below measures the raised count against the
  // limit. The first offer calls RefreshItems directly and therefore costs no refresh.
  TryAddCurrencyRefreshCnt();
  if (isNew) {
    RefreshItems();
    isNew = false;
  }
  CheckFirstRecoverTime();
  TrySetShenQiGuiBinLv();
  Save();
}

bool Shop::CheckRed(const std::string& type) {
  if (type != "upgrade") return false;
  if (ShopLevels().CheckMax(_Data.shopLv)) return false;
  return Silver() >= ShopLevels().GetNextResume(_Data.shopLv);
}

int32_t Shop::GetRecoverCntMax() const {
  int64_t max = Params().GetRefreshCntRecoverMax();
  if (Talents().ContainsTalent(ETalentType::ShopRecoverCntLimit))
    max += Talents().GetTalentValueInt(ETalentType::ShopRecoverCntLimit);
  return Clamp32(max);
}

int32_t Shop::GetAdsAddRefreshCnt() const {
  int64_t cnt = GuestLevels().GetAddAdsRefreshCnt(_Data.guibinLv);
  if (Talents().ContainsTalent(ETalentType::ShopAdsExtraAddCnt))
    cnt += Talents().GetTalentValueInt(ETalentType::ShopAdsExtraAddCnt);
  return Clamp32(cnt);
}

// ---- the offer

std::shared_ptr<ShopItemData> Shop::NewEntry(int32_t shopId, int32_t weight) {
  std::shared_ptr<ShopItemData> rec = Records().Get();
  rec->id = shopId;
  rec->isLock = false;
  // The counter is saved and a refresh does not restart it, so that new entries do not take the
  // index of a locked one kept from an earlier offer.
  rec->index = _Data.curCreateIndex;
  if (_Data.curCreateIndex < std::numeric_limits<int32_t>::max()) ++_Data.curCreateIndex;
  rec->weight = weight;
  _Data.shopItems.push_back(rec);
  shopIndexDic[rec->index] = rec;
  return rec;
}

// Rebuilds the offer without charging for it; ExecuteRefresh does that. Unlocked entries go back
// to the pool, the ids open at this shop level are weighted, new entries are drawn and the locked
// ones are appended behind them. A drawn id keeps its weight, so the same id can come up more than
// once.
void Shop::RefreshItems() {
  auto& items = _Data.shopItems;
  while (!items.empty()) {
    std::shared_ptr<ShopItemData> item = items.back();
    items.pop_back();
    if (item->isLock) continue;  // stays in shopIndexDic until it is listed again
    shopIndexDic.erase(item->index);
    Records().Push(item);
  }

  const ShopItemPoolHelper& pool = Pool();
  std::vector<int> ids = pool.GetUnlockItems(_Data.shopLv);
  // Every position swaps with any of the whole list, the first one included.
  for (size_t p = ids.size(); p-- > 1;) {
    const int j = engine::Random::Range(0, static_cast<int>(ids.size()));
    std::swap(ids[p], ids[static_cast<size_t>(j)]);
  }

  const CurrencyHelper& itemTable = HelperMgr::Get<CurrencyHelper>();
  const ShopItemFuYuanWeightHelper& luck = HelperMgr::Get<ShopItemFuYuanWeightHelper>();
  const float fuYuan = static_cast<float>(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::FuYuan)));
  std::vector<int32_t> weights(ids.size());
  int64_t total = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int s = ids[i];
    // The weight grows with each shop level past the unlock level, then by the quality's share of
    // the luck attribute. Initial 100, 10 a level, unlocked at 2, shop at 5: 100 + 10 * 3 = 130; a
    // quality factor of 0.5 with luck 20 makes it 140.
    const int64_t base =
        static_cast<int64_t>(pool.GetInitWeight(s)) + static_cast<int64_t>(pool.GetAddWeight(s)) *
                                                          (static_cast<int64_t>(_Data.shopLv) - pool.GetUnlockLv(s));
    const float arg = luck.GetQualityArg(itemTable.GetItemQuality(pool.GetItemId(s)));
    const float w = static_cast<float>(base) + arg * fuYuan;
    weights[i] = SaturatingTruncate<int32_t>(w);
    // A weight of 0 or less adds nothing to the total, and the draw below passes over it.
    if (weights[i] > 0) total += weights[i];
  }

  const int a = Params().GetRefreshGetShopCnt();
  const int b = Hall().GetShenQiEffectValueInt(EShenQiEffectType::ShopRefreshChuHuoAdd);
  const int64_t locks = static_cast<int64_t>(_Data.lockShopIndex.size());
  // From three locks on, new and locked entries together make seven (eight with the effect).
  const int64_t count = locks < 3 ? (b > 0 ? static_cast<int64_t>(a) + b : a) : 7 - locks + (b > 0 ? 1 : 0);

  // No positive weight draws nothing; a total of 1 leaves no c with 1 <= c < total, so the
  // one entry that carries it is drawn.
  for (int64_t n = 0; n < count && total > 0; ++n) {
    // c stays below total, so the last entry with a weight has one chance fewer. With two weights
    // of 1, c is 1 and the first is taken, which is why the shuffled order matters.
    const int64_t c = total == 1 ? 1 : engine::Random::Range64(1, total);
    int64_t sum = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (weights[i] <= 0) continue;
      sum += weights[i];
      // The first running sum that reaches c wins. Weights 30, 50 and 20 with c = 60 give sums 30
      // and 80, so the second entry is drawn.
      if (sum >= c) {
        NewEntry(ids[i], weights[i]);
        break;
      }
    }
  }

  auto& locked = _Data.lockShopIndex;
  // Walking backwards lets the loop erase without shifting the positions still to come. It also
  // lists the locked entries in the reverse order of their locking.
  for (size_t i = locked.size(); i-- > 0;) {
    auto it = shopIndexDic.find(locked[i]);
    if (it == shopIndexDic.end()) {
      // A lock whose entry is not in the lookup is dropped, so it no longer counts in the next
      // draw.
      locked.erase(locked.begin() + static_cast<ptrdiff_t>(i));
    } else if (it->second->id == 0) {
      Records().Push(it->second);
      shopIndexDic.erase(it);
      locked.erase(locked.begin() + static_cast<ptrdiff_t>(i));
    } else {
      items.push_back(it->second);
    }
  }
  Save();
}

bool Shop::ExecuteRefresh() {
  const float p = Hall().GetShenQiEffectValueRatio(EShenQiEffectType::ShopRefreshRatioFree);
  // The free roll comes before the count is looked at, so it can succeed with no refresh left. It
  // leaves the count and the recovery untouched.
  if (p > 0 && p >= engine::Random::value()) {
    Tip("shenqi_free_refresh_shop");
  } else {
    if (_Data.releaseRefreshCnt <= 0) return false;
    --_Data.releaseRefreshCnt;
    // Spending may have taken the count below the limit, where recovery has to start; a period
    // already under way goes on.
    CheckNextRecoverTime();
  }
  RefreshItems();
  Save();
  return true;
}

// ---- recovery

bool Shop::CheckRecoverMax() {
  if (_Data.releaseRefreshCnt < GetRecoverCntMax()) return false;
  // At the limit the timer is 0, which Update takes as idle. The stamp is set to the present, so
  // the first refresh spent afterwards finds it reached and starts a full period.
  _Data.recoverTimeStamp = Now();
  recoverTimer = 0;
  return true;
}

void Shop::CheckNextRecoverTime() {
  if (CheckRecoverMax()) return;
  const int64_t now = Now();
  const int32_t r = RecoverTime();
  // d is the time left. With r = 600, a stamp 200 s ahead goes on with 200, a reached one starts a
  // new 600, and one 900 s ahead, as after the clock was set back, is cut to 600.
  const int64_t d = _Data.recoverTimeStamp - now;
  if (d <= 0) {
    _Data.recoverTimeStamp = now + r;
    recoverTimer = r;
    Save();
  } else if (d > r) {
    _Data.recoverTimeStamp = now + r;
    recoverTimer = r;
  } else {
    recoverTimer = static_cast<int32_t>(d);
  }
}

void Shop::CheckFirstRecoverTime() {
  const int32_t max = GetRecoverCntMax();
  const int64_t now = Now();
  if (_Data.releaseRefreshCnt >= max) {
    _Data.recoverTimeStamp = now;
    recoverTimer = 0;
    return;
  }
  // The distance to the stamp in either direction: time left when the stamp is ahead, time overrun
  // when it is behind. The cap keeps it within recoverTimer's 32 bits.
  const int64_t e = std::min<int64_t>(std::llabs(_Data.recoverTimeStamp - now), std::numeric_limits<int32_t>::max());
  if (now < _Data.recoverTimeStamp) {
    recoverTimer = static_cast<int32_t>(e);
    return;
  }
  const int32_t r = RecoverTime();
  const int64_t periods = r > 0 ? e / r : 0;
  // The stamp marks the end of a period, so reaching it already earns one refresh, and each full r
  // since then another. With r = 600 and a stamp 1500 s ago, periods is 2 and n is 3; the current
  // period has run 300 s, so t is 300. The second operand keeps recovery from passing the limit.
  const int64_t n = std::min<int64_t>(periods + 1, static_cast<int64_t>(max) - _Data.releaseRefreshCnt);
  _Data.releaseRefreshCnt = Clamp32(static_cast<int64_t>(_Data.releaseRefreshCnt) + n);
  // Reaching the limit records when, as every other path to it does; a later start at the
  // limit then finds the same stamp.
  if (CheckRecoverMax()) return;
  // The time left of the period under way: r minus the part of it already run.
  int64_t t = static_cast<int64_t>(r) - (e - static_cast<int64_t>(r) * (n - 1));
  // With a positive r, t lies between 1 and r here, so this applies only when r is 0 or less.
  if (t <= 0) t = r;
  recoverTimer = static_cast<int32_t>(t);
  _Data.recoverTimeStamp = now + t;
}

void Shop::Update() {
  if (recoverTimer > 0) {
    const int64_t now = Now();
    const int32_t r = RecoverTime();
    // A stamp a whole period or more away, before or after now, does not fit a running countdown,
    // as when the clock jumped. The period starts again and no refreshes are added for the gap.
    if (std::llabs(_Data.recoverTimeStamp - now) >= r) {
      _Data.recoverTimeStamp = now + r;
      recoverTimer = r;
    }
    // The timer is set in seconds but falls by one a call, so it keeps time only when Update runs
    // once a second.
    if (--recoverTimer == 0) {
      if (_Data.releaseRefreshCnt < std::numeric_limits<int32_t>::max()) ++_Data.releaseRefreshCnt;
      if (!CheckRecoverMax()) {
        _Data.recoverTimeStamp = now + r;
        recoverTimer = r;
      }
      // The refresh that came back is saved and shown also when it reached the limit.
      Save();
      Raise(CV_EventType::RecoverShopRefreshCnt);
    }
  }
  if (adsCd > 0) --adsCd;
}

// ---- adverts

void Shop::AddAdsRefreshCnt(int32_t cnt) {
  // The gift may lift the count above the recovery limit. It then stops the countdown; below the
  // limit the period under way continues.
  _Data.releaseRefreshCnt = Clamp32(static_cast<int64_t>(_Data.releaseRefreshCnt) + cnt);
  if (_Data.releaseRefreshCnt >= GetRecoverCntMax()) {
    recoverTimer = 0;
    _Data.recoverTimeStamp = Now();
  }
  Tip("add_refresh_tip", std::to_string(cnt));
  Save();
}

int32_t Shop::SetAdsCDTime() {
  // The wait starts only while more refreshes are left than the threshold. With a threshold of 3,
  // a count of 4 starts it, and a count of 3 returns the present wait unchanged.
  if (Params().GetValueParse("shop_cnt_show_cd") >= _Data.releaseRefreshCnt) return adsCd;
  adsCd = Params().GetValueParse("shop_ads_cd_time");
  return adsCd;
}

// ---- locks

bool Shop::AddLockItem(int32_t index) {
  auto it = shopIndexDic.find(index);
  // An index that is not in the offer has nothing to lock.
  if (it == shopIndexDic.end()) return false;
  if (static_cast<int64_t>(_Data.lockShopIndex.size()) >= Params().GetShopLockMaxCnt()) {
    Tip("shop_lock_max_tip");
    return false;
  }
  // An index is listed once only: RemoveLockItem erases a single occurrence, and a second one
  // would keep the entry locked.
  if (!IsLockItem(index)) _Data.lockShopIndex.push_back(index);
  it->second->isLock = true;
  Raise(CV_EventType::ShopItemLockChange, std::to_string(index));
  Save();
  return true;
}

bool Shop::RemoveLockItem(int32_t index) {
  auto pos = std::find(_Data.lockShopIndex.begin(), _Data.lockShopIndex.end(), index);
  if (pos == _Data.lockShopIndex.end()) return false;
  // The flag has to fall together with the list entry, because RefreshItems decides by the flag
  // which entries to give back.
  if (auto it = shopIndexDic.find(index); it != shopIndexDic.end()) it->second->isLock = false;
  _Data.lockShopIndex.erase(pos);
  Raise(CV_EventType::ShopItemLockChange, std::to_string(index));
  Save();
  return true;
}

bool Shop::IsLockItem(int32_t index) const {
  return std::find(_Data.lockShopIndex.begin(), _Data.lockShopIndex.end(), index) != _Data.lockShopIndex.end();
}

void Shop::GM_AddEmptyId() {
  for (int32_t index : _Data.lockShopIndex)
    if (auto it = shopIndexDic.find(index); it != shopIndexDic.end()) {
      // Blanks the first locked entry that the lookup knows. The next RefreshItems meets id 0,
      // returns the record to the pool and drops its lock.
      it->second->id = 0;
      return;
    }
}

// ---- buying

bool Shop::BuyShop(int32_t itemId, int32_t index) {
  auto it = shopIndexDic.find(index);
  if (it == shopIndexDic.end()) {
    engine::Log::Warningf("购买失败，商店中不存在商品index：{}的商品，itemid：{}", index, itemId);
    return false;
  }
  // The price follows the entry under `index`, while the unique check and the payout follow
  // `itemId`, so the caller must pass the item which that entry sells.
  const int64_t price = Pool().GetPrice(it->second->id);
  const float k = GuestLevels().GetZheKou(_Data.guibinLv);
  // A factor of 0 or less means no discount: the full price is charged.
  const int64_t amount = k > 0 ? GlobalFunc::LongMultiFloat(price, k) : price;

  Currency& currency = PlayerData::GetCurrency();
  if (!currency.CheckCnt(CurrencyEnum::YinLiang, mpz_class(std::to_string(amount), 10))) {
    Tip("gao_qian");
    return false;
  }
  if (!PlayerData::GetDataForId<Bag>(DataEnum::Bag).CheckCapacityValid()) {
    Tip("bag_max_tip");
    return false;
  }
  const CurrencyHelper& itemTable = HelperMgr::Get<CurrencyHelper>();
  if (itemTable.IsUnique(itemId) && currency.GetValue(itemId) >= 1) {
    Tip("shop_buy_unique_tip");
    return false;
  }

  // The refusals all lie above this line, so a failed purchase takes no silver and leaves the
  // offer as it was.
  if (amount > 0) currency.SubValue(CurrencyEnum::YinLiang, mpz_class(std::to_string(amount), 10), true);
  // This erases the map node behind `it`, so the iterator must not be used from here on.
  RemoveItem(index);
  GlobalFunc::ShowGetItemPz(itemId, 1);
  if (itemTable.GetItemType(itemId) == EBagItemType::Currency)
    currency.AddValue(static_cast<CurrencyEnum>(itemId), mpz_class(1), true);
  else
    currency.AddValue(itemId, 1, true);
  Raise(CV_EventType::ShopItemChange);
  return true;
}

void Shop::RemoveItem(int32_t index) {
  auto it = shopIndexDic.find(index);
  if (it == shopIndexDic.end()) return;
  // An own reference keeps the record alive and comparable after the map node is erased; the list
  // and the pool still need it below.
  std::shared_ptr<ShopItemData> item = it->second;
  shopIndexDic.erase(it);
  auto& items = _Data.shopItems;
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
  auto& locked = _Data.lockShopIndex;
  locked.erase(std::remove(locked.begin(), locked.end(), index), locked.end());
  Records().Push(item);
  Save();
}

void Shop::AddShopItemWithItemId(int32_t itemId) {
  // The entry is added on top of the offer, not drawn, hence weight 0. It is unlocked, so the next
  // refresh clears it like the others.
  NewEntry(Pool().GetShopIdWithItemId(itemId), 0);
  Raise(CV_EventType::ShopItemChange);
  Save();
}

// ---- levels

bool Shop::LevelUp(const mpz_class& pay) {
  // The level rises first, because the refreshes granted are those of the level just reached. Cost
  // and top level are the callers' to check.
  ++_Data.shopLv;
  const int32_t added = ShopLevels().GetRewardRefreshCnt(_Data.shopLv);
  _Data.releaseRefreshCnt = Clamp32(static_cast<int64_t>(_Data.releaseRefreshCnt) + added);
  if (pay > 0) PlayerData::GetCurrency().SubValue(CurrencyEnum::YinLiang, pay, true);
  Raise(CV_EventType::ShopUpgrade);
  Tip("shop_upgrade_tip");
  Tip("add_refresh_tip", std::to_string(added));
  Save();
  return true;
}

bool Shop::Upgrade() {
  if (ShopLevels().CheckMax(_Data.shopLv)) return false;
  const mpz_class cost = ShopLevels().GetNextResume(_Data.shopLv);
  if (Silver() < cost) {
    Tip("gao_qian");
    return false;
  }
  return LevelUp(cost);
}

bool Shop::UpgradeNoYingliang() {
  if (ShopLevels().CheckMax(_Data.shopLv)) return false;
  const mpz_class cost = ShopLevels().GetNextResume(_Data.shopLv);
  const mpz_class silver = Silver();
  const mpz_class shortfall = cost - silver;
  if (shortfall > kNoYingliangShortMax) return false;
  // A small shortfall is forgiven by taking all the silver there is. At a cost of 500000, holding
  // 350000 pays 350000 and leaves none; holding 250000 is 250000 short and was refused above.
  return LevelUp(shortfall > 0 ? silver : cost);
}

bool Shop::CheckGuiBinUpgrade() {
  const GuiBinLingHelper& guests = GuestLevels();
  Currency& currency = PlayerData::GetCurrency();
  auto covers = [&] { return currency.GetValue(CurrencyEnum::ShengWang) >= guests.GetNextNeedSW(_Data.guibinLv); };
  if (guests.CheckMax(_Data.guibinLv) || !covers()) return false;
  do {
    // The need is read before the level rises, as it belongs to the step being paid. With 35 held
    // and needs of 10, 20 and 50, two levels are gained and 5 remain. Save, event and tip follow
    // once for the whole climb.
    const int need = guests.GetNextNeedSW(_Data.guibinLv);
    ++_Data.guibinLv;
    if (need > 0) currency.SubValue(CurrencyEnum::ShengWang, mpz_class(need), true);
  } while (!guests.CheckMax(_Data.guibinLv) && covers());
  Save();
  Raise(CV_EventType::GuiBinUpgrade);
  Tip("gui_bin_upgrade_tip", std::to_string(_Data.guibinLv));
  return true;
}

// ---- pre-order and search

void Shop::AddYuGouItem(int32_t id) {
  if (IsYuGouItem(id)) return;
  _Data.yuGouItems.push_back(id);
  Save();
}

void Shop::SubYuGouItem(int32_t id) {
  auto pos = std::find(_Data.yuGouItems.begin(), _Data.yuGouItems.end(), id);
  if (pos == _Data.yuGouItems.end()) return;
  _Data.yuGouItems.erase(pos);
  Save();
}

bool Shop::IsYuGouItem(int32_t id) const {
  return std::find(_Data.yuGouItems.begin(), _Data.yuGouItems.end(), id) != _Data.yuGouItems.end();
}

std::vector<int> Shop::Search(const std::string& searchStr, float jsscardRatio, float edRatio, float filterScore) const {
  // Searches the list that AfterLoad had built, so loading must have run before.
  return SearchTool::SearchExtraIndex(searchStr, Pool().GetSearchIndexList(), jsscardRatio, edRatio, filterScore);
}

// ---- tokens and artifacts

void Shop::TryAddCurrencyRefreshCnt() {
  Currency& currency = PlayerData::GetCurrency();
  const mpz_class held = currency.GetValue(CurrencyEnum::ShopRefreshCnt);
  // Read as a 32-bit count: a larger amount converts its largest part and keeps the rest.
  static const mpz_class kMax(std::numeric_limits<int32_t>::max());
  const int32_t a = held > kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(held.get_si());
  if (a <= 0) return;
  _Data.releaseRefreshCnt = Clamp32(static_cast<int64_t>(_Data.releaseRefreshCnt) + a);
  // Only the converted part is taken off, so any rest above the 32-bit range stays for a later
  // start.
  currency.SubValue(CurrencyEnum::ShopRefreshCnt, mpz_class(a), true);
  Save();
}

void Shop::TrySetShenQiGuiBinLv() {
  const int32_t lv = Hall().GetShenQiEffectValueInt(EShenQiEffectType::GuiBinChangeInitLv);
  // The effect sets a floor: it lifts a lower level without charge and leaves an equal or higher
  // one alone.
  if (lv <= 0 || lv <= _Data.guibinLv) return;
  _Data.guibinLv = lv;
  Save();
}
