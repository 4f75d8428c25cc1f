/*
 * Raises the bag's level, works out how many pieces fit, and answers which red dots should show.
 * Upgrade raises the level for payment, while CheckBagLvBaoDi can set it without one; both save
 * afterwards. The combine dots read canCombineMateriaIdlList, which is only as fresh as the last
 * SetCombineDirty, so that must run after a change to what can be combined. The other dots are
 * worked out from the currency module and the level table on each query.
 */
#include "data/Bag.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <utility>

#include "config/BagLevelHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/ItemCombineHelper.h"
#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/SaturatingTruncate.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"

namespace {
BagLevelHelper& Levels() { return HelperMgr::Get<BagLevelHelper>(); }

void Tip(const std::string& key) { GlobalFunc::MorePiaoZi(CoreHooks::GetLang1(key)); }

// The shop level from which a bag far over its first capacity is caught up.
constexpr int kBaoDiShopLv = 6;
// How many pieces above the level-1 capacity a bag may hold before it is caught up.
constexpr int kBaoDiMargin = 7;
}  // namespace

void Bag::CtorLastCheck() {
  SetCombineDirty();
  CheckBagLvBaoDi();
}

// Three shares are added, and the privilege's fraction is dropped: 50 + 10 + 5.9 gives 65.
int32_t Bag::GetBagCapacity() const {
  const int32_t artifacts =
      PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd);
  const float privilege = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::BagCapacityAdd);
  return Levels().GetCurCapacity() + artifacts + SaturatingTruncate<int32_t>(privilege);
}

// True while at least one more piece fits; with 65 pieces in a bag of 65 it is false.
bool Bag::CheckCapacityValid() const { return PlayerData::GetCurrency().GetAllBagItemNum() < GetBagCapacity(); }

// Every check comes before the first payment, so a refused upgrade costs nothing. False means the
// top level is reached or something is lacking; only the latter shows a tip.
bool Bag::Upgrade() {
  BagLevelHelper& levels = Levels();
  if (levels.CheckMaxLevel(_Data.bagLv)) return false;
  const BagLevelConfig row = levels.GetConfig(_Data.bagLv + 1);
  Currency& currency = PlayerData::GetCurrency();
  if (!currency.CheckCnt(CurrencyEnum::YinLiang, mpz_class(row.resume))) {
    Tip("yin_liang_lack");
    return false;
  }
  // A material named twice is paid once, with the later count, in the place it came first.
  std::vector<std::pair<int, int>> mats;
  for (auto [id, cnt] : {std::pair{row.resume_mat1, row.resume_mat1_cnt}, std::pair{row.resume_mat2, row.resume_mat2_cnt},
                         std::pair{row.resume_mat3, row.resume_mat3_cnt}}) {
    // An id of 0 or below marks an unused material slot.
    if (id <= 0) continue;
    if (currency.GetValue(id) < cnt) {
      Tip("mat_not_enough");
      return false;
    }
    // Slots (7, 3), (9, 1), (7, 5) end up as (7, 5), (9, 1).
    auto same = std::find_if(mats.begin(), mats.end(), [id = id](const auto& m) { return m.first == id; });
    if (same != mats.end()) same->second = cnt;
    else mats.emplace_back(id, cnt);
  }
  for (auto [id, cnt] : mats) currency.SubValue(id, cnt, true);
  currency.SubValue(CurrencyEnum::YinLiang, mpz_class(row.resume), true);
  std::string tip = CoreHooks::GetLang1("bag_capacity_add_tip");
  // The tip shows the gain, for example 60 - 50 = 10, so it is worked out before bagLv goes up.
  GlobalFunc::FillBuilder(tip, 0, std::to_string(row.capacity - levels.GetCurCapacity()));
  GlobalFunc::MorePiaoZi(tip);
  _Data.bagLv += 1;
  PlayerData::FinishiXianzhi(XianZhiEnum::UpgradeBagCnt, 1);
  // The level is already raised here, so a listener that reads it sees the new one.
  EventManager::Instance().EventTrigger(CV_EventType::BagUpgrade);
  Save();
  return true;
}

// Rebuilds the list at once rather than marking it for later. It is emptied first so that no
// material from the previous result remains, and the red dots are refreshed only after it is
// filled.
void Bag::SetCombineDirty() {
  canCombineMateriaIdlList.clear();
  HelperMgr::Get<ItemCombineHelper>().SetCanCombineMaterials(canCombineMateriaIdlList);
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
}

void Bag::RemoveItemIndexRed(int32_t itemIndex) {
  (void)itemIndex;
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
}

// With a level-1 capacity of 50, a bag holding 57 pieces is left alone and one holding 58 is
// caught up, provided the shop level is at least 6.
void Bag::CheckBagLvBaoDi() {
  const int n = PlayerData::GetCurrency().GetAllBagItemNum();
  if (PlayerData::GetDataForId<Shop>(DataEnum::Shop).GetShopLv() < kBaoDiShopLv) return;
  BagLevelHelper& levels = Levels();
  if (levels.GetCapacity(1) + kBaoDiMargin >= n) return;
  // A bag that has already left level 1 is not changed, so this cannot lower a level that was paid
  // for.
  if (_Data.bagLv != 1) return;
  _Data.bagLv = levels.GetBaoDiBagLv(n);
  Save();
}

bool Bag::AnyNew(const std::function<bool(const CurrencyItem&)>& match) const {
  for (const auto& rec : PlayerData::GetCurrency().GetAllItems())
    if (rec->isNew && match(*rec)) return true;
  return false;
}

// False for an index without a record, for a piece of another kind, and for one whose config id is
// not in the combine list.
bool Bag::IsCombinablePiece(int32_t index) const {
  const auto rec = PlayerData::GetCurrency().GetItemWithIndex(index);
  if (!rec || HelperMgr::Get<CurrencyHelper>().GetItemType(rec->configId) != EBagItemType::DianJi) return false;
  return std::find(canCombineMateriaIdlList.begin(), canCombineMateriaIdlList.end(), rec->configId) !=
         canCombineMateriaIdlList.end();
}

bool Bag::CheckRed(const std::string& type) {
  // Only the part before the first underscore chooses the case, so "equip_3" is treated like
  // "equip"; without an underscore the whole text is used.
  const std::string first = type.substr(0, type.find('_'));
  auto kindIs = [](EBagItemType kind) {
    return [kind](const CurrencyItem& rec) { return HelperMgr::Get<CurrencyHelper>().GetItemType(rec.configId) == kind; };
  };
  if (first == "dianJi") return AnyNew(kindIs(EBagItemType::DianJi));
  if (first == "equip") return AnyNew(kindIs(EBagItemType::Equipment));
  if (first == "qiWu") return AnyNew(kindIs(EBagItemType::QiWu));
  if (first == "material") return AnyNew(kindIs(EBagItemType::Material));
  if (first == "allNew")
    return AnyNew([](const CurrencyItem& rec) { return rec.configId > static_cast<int>(CurrencyEnum::Yan); });
  // Mirrors the conditions of Upgrade without tips or payment. A change to the costs there has to
  // be made here too, or the dot and the button will disagree.
  if (first == "upgrade") {
    BagLevelHelper& levels = Levels();
    if (levels.CheckMaxLevel(_Data.bagLv)) return false;
    const BagLevelConfig row = levels.GetConfig(_Data.bagLv + 1);
    Currency& currency = PlayerData::GetCurrency();
    if (!currency.CheckCnt(CurrencyEnum::YinLiang, mpz_class(row.resume))) return false;
    for (auto [id, cnt] : {std::pair{row.resume_mat1, row.resume_mat1_cnt}, std::pair{row.resume_mat2, row.resume_mat2_cnt},
                           std::pair{row.resume_mat3, row.resume_mat3_cnt}})
      if (id > 0 && currency.GetValue(id) < cnt) return false;
    return true;
  }
  if (first == "allCombine") return !canCombineMateriaIdlList.empty();
  std::string indexText;
  // The index is the second part: "itemCombine_12_3" yields "12". A bare "itemCombine" yields an
  // empty text, which the parse below rejects with an exception.
  if (first == "itemCombine") {
    size_t at = type.find('_');
    indexText = at == std::string::npos ? "" : type.substr(at + 1);
    indexText = indexText.substr(0, indexText.find('_'));
  } else {
    if (type.empty()) return false;
    // Any other type must be a plain number as a whole: "12" is read as an index, while "12_3"
    // throws.
    indexText = type;
  }
  int32_t index = 0;
  auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
  // The number must fit 32 bits and use up the whole text; "12a" stops at the letter and throws.
  if (r.ec != std::errc() || r.ptr != indexText.data() + indexText.size())
    throw std::invalid_argument("The red-dot type \"" + type + "\" names no running index");
  return IsCombinablePiece(index);
}

// Saves and asks for a refresh of the red dots for any non-empty type. The result is false in
// either case, so it tells the caller nothing about success.
bool Bag::RunRed(const std::string& type) {
  if (type.empty()) return false;
  Save();
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  return false;
}
