/*
 * Holds what the player owns: currencies as one record with a decimal text amount, bag pieces as
 * one record each. The saved list in _Data is the source; bagItems groups the same shared records
 * by type and indexDic finds them by index, so an add or removal must touch all three. AfterLoad
 * cleans the list and CtorLastCheck builds the two maps, which the lookups and changes rely on.
 * Adds pass through automatic use first when they come by item id, then save, raise events and
 * trigger upgrade checks in other modules. Restart carries selected belongings into a new run
 * through the same adds.
 */
#include "data/Currency.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/YanWuShopHelper.h"
#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/SaturatingTruncate.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Bag.h"
#include "data/DuiJue.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/WuXue.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"

namespace {
CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }

// Decimal digits, or empty (read as 0): what an amount's text may hold.
bool IsAmountText(const std::string& text) {
  // A sign or an exponent fails, so "-5" and "1e6" are refused; all_of is true for an empty text.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

mpz_class ParseAmount(const std::string& text) {
  // Checked first because the mpz_class constructor throws on text that is not a number.
  if (text.empty() || !IsAmountText(text)) return 0;
  return mpz_class(text, 10);
}

void Raise(CV_EventType type) { EventManager::Instance().EventTrigger(type); }

void OpenTipPanel(const char* name) {
  // Outside the main scene there is no panel manager and nothing to show the tip on.
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->OpenPanel(name, nullptr);
}

// Both ends of the ranges count: 11 and 41 raise the red dot event in AddValue, 12 and 29 do not.
bool IsRedDotCurrency(int id) { return (id >= 6 && id <= 11) || (id >= 30 && id <= 41); }

// The item that gives up every artifact for a refund instead of being added.
constexpr int kShenQiResetItem = 40310;

// The reputation talent and privilege add their factor to a reward, in whole hundredths
// rounded half to even, truncated to whole reputation (10 at 0.25 gives 2).
int64_t ShengWangBonus(int64_t count) {
  const Talent& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  float factor = talent.ContainsTalent(ETalentType::GetShengWangFanBei)
                     ? talent.GetTalentValueFloat(ETalentType::GetShengWangFanBei)
                     : 0.0f;
  // The two factors add up before they are applied: 0.25 and 0.5 make 0.75 of the count, not two
  // bonuses in turn.
  factor += PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd);
  const float bonus = factor * static_cast<float>(count);
  // Rounding to hundredths before truncating saves a float product that falls just short:
  // 28.999998 becomes 2900 hundredths and gives 29, not 28.
  const float hundredths = std::nearbyint(bonus * 100.0f);
  return SaturatingTruncate<int64_t>(hundredths / 100.0f);
}
// Splits ids for automatic use and the red dot event: up to this one they are handled as
// currencies, above it as pieces.
constexpr int kLastCurrencyId = static_cast<int>(CurrencyEnum::Yan);
}  // namespace

// Fills only the saved record; bagItems and indexDic follow in CtorLastCheck.
std::string Currency::InitData() {
  CurrencyData fresh;
  const CurrencyHelper& items = Items();
  for (int id = 1; id <= 17; ++id) {
    // An id the item table lacks is no currency of this game; it gets no record.
    if (!items.ContainsItemId(id) || items.GetItemType(id) != EBagItemType::Currency) continue;
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->index = fresh.index++;
    rec->cnt = 0;
    // A currency keeps its amount in bigCnt as decimal text, free of any integer limit, while cnt
    // stays 0.
    rec->bigCnt = "0";
    rec->unlock = true;
    rec->isNew = false;
    fresh.data.push_back(std::move(rec));
  }
  _Data = std::move(fresh);
  return DocumentText();
}

std::string Currency::DocumentText() const { return data_record::RecordToJson(_Data).dump(); }

void Currency::SaveMyData() { SaveData(DocumentText(), false, true); }

// Parses into a local record, so a failed read leaves the live one untouched. Unknown ids are only
// reported here; AfterLoad, which Load runs next, takes them out.
bool Currency::ReadDocument(const std::string& text, std::string& error) {
  CurrencyData rec;
  if (!data_record::Read(text, rec, error)) return false;
  // Records of ids the item table no longer knows are dropped, and an amount that is no whole
  // number reads 0; the stored text is kept aside first so that nothing is lost unseen.
  const CurrencyHelper& items = Items();
  std::vector<int32_t> unknown;
  std::vector<std::shared_ptr<CurrencyItem>> badAmounts;
  for (const auto& item : rec.data) {
    if (!item) continue;
    if (!items.ContainsItemId(item->configId)) unknown.push_back(item->configId);
    else if (!IsAmountText(item->bigCnt)) badAmounts.push_back(item);
  }
  if (!unknown.empty() || !badAmounts.empty()) {
    // Must run before the repairs reach a save, since the next save replaces the stored text. One
    // copy serves both kinds of damage.
    std::string kept = KeepCopy(text);
    std::string where = kept.empty() ? "no key was free to keep the stored text" : "the stored text is kept as \"" + kept + "\"";
    if (!unknown.empty()) {
      std::string ids;
      for (int32_t id : unknown) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
      engine::Log::Warningf("Save document \"{}\": records of ids the item table does not know are dropped: {} ({})",
                            Key(), ids, where);
    }
    for (const auto& item : badAmounts) {
      engine::Log::Warningf("Save document \"{}\": the amount \"{}\" of id {} is no whole number and reads 0 ({})", Key(),
                            item->bigCnt, item->configId, where);
      // Changed after the log line, which still prints the original text.
      item->bigCnt = "0";
    }
  }
  _Data = std::move(rec);
  return true;
}

void Currency::AfterLoad() {
  const CurrencyHelper& items = Items();
  auto& list = _Data.data;
  // Walks from the end so that an erase does not shift entries still to be visited. Null entries
  // go too, which lets the loop below dereference freely.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i] || !items.ContainsItemId(list[i]->configId)) list.erase(list.begin() + static_cast<ptrdiff_t>(i));
  for (const auto& rec : list) RaiseRunningIndexAbove(rec->index);
}

void Currency::RaiseRunningIndexAbove(int32_t index) {
  // Keeps the running index above any index in use: with 5 next and a record at 7, it becomes 8.
  // The upper bound avoids overflowing at the largest int32_t.
  if (index >= _Data.index && index < std::numeric_limits<int32_t>::max()) _Data.index = index + 1;
}

// Builds both maps from the saved list. They share its records, so changing an amount through a
// map changes what is saved. It needs the other modules to exist, because it looks through them
// for the storage tower.
void Currency::CtorLastCheck() {
  bagItems.clear();
  indexDic.clear();
  const CurrencyHelper& items = Items();
  for (const auto& rec : _Data.data) {
    if (!rec || !items.ContainsItemId(rec->configId)) continue;
    bagItems[items.GetItemType(rec->configId)].push_back(rec);
    indexDic[rec->index] = rec;
  }
  ComputeAllBagItemNum();
  // The storage tower keeps pieces by the index they had here (and the equipment keeps their
  // stars under it): a new piece never takes one of those indexes.
  if (PlayerData::HasInstance())
    for (const auto& m : PlayerData::Instance().Modules())
      if (const auto* tower = dynamic_cast<const LingLongTa*>(m.get()))
        for (const auto& rec : tower->GetSavingItemList()) RaiseRunningIndexAbove(rec->index);
}

// Counts pieces by list size, as a piece has its own record; currencies take no bag room. Adds and
// removals then keep the number up to date by hand.
void Currency::ComputeAllBagItemNum() {
  bagItemNum = 0;
  for (const auto& [type, list] : bagItems)
    if (type != EBagItemType::Currency) bagItemNum += static_cast<int32_t>(list.size());
  isBagItemNumDirty = false;
}

// Answers null when the type has no list yet, so callers must test the pointer before using it.
const Currency::ItemList* Currency::GetItemsWithType(EBagItemType type) const {
  auto it = bagItems.find(type);
  return it == bagItems.end() ? nullptr : &it->second;
}

// For a currency this is its amount, for other items the number of pieces held. Id 0 stands for no
// item and answers 0 before the item table is asked.
int64_t Currency::GetValue(int itemId) const {
  if (itemId == 0) return 0;
  EBagItemType type = Items().GetItemType(itemId);
  if (type == EBagItemType::Currency) {
    mpz_class amount = GetValue(static_cast<CurrencyEnum>(itemId));
    // An amount beyond the 64-bit form answers its largest value: "more than any price".
    static const mpz_class kMax(std::to_string(std::numeric_limits<int64_t>::max()), 10);
    // Needed before the conversion below: stoll throws on a number beyond 64 bits.
    if (amount > kMax) return std::numeric_limits<int64_t>::max();
    return std::stoll(amount.get_str());
  }
  const ItemList* list = GetItemsWithType(type);
  if (!list) return 0;
  // Counts records and does not sum cnt, so three pieces of one item give 3.
  return std::count_if(list->begin(), list->end(), [&](const auto& r) { return r->configId == itemId; });
}

// A currency without a record reads 0, the same as one with an empty amount.
mpz_class Currency::GetValue(CurrencyEnum em) const {
  const ItemList* list = GetItemsWithType(EBagItemType::Currency);
  if (!list) return 0;
  for (const auto& r : *list)
    if (r->configId == static_cast<int>(em)) return ParseAmount(r->bigCnt);
  return 0;
}

// Answers 0 for an index nobody holds, which GetValue in turn reads as no item.
int32_t Currency::GetItemIdWithIndex(int32_t index) const {
  auto it = indexDic.find(index);
  return it == indexDic.end() ? 0 : it->second->configId;
}

std::shared_ptr<CurrencyItem> Currency::GetItemWithIndex(int32_t index) const {
  auto it = indexDic.find(index);
  return it == indexDic.end() ? nullptr : it->second;
}

int32_t Currency::GetAllBagItemNum() {
  if (isBagItemNumDirty) ComputeAllBagItemNum();
  return bagItemNum;
}

// Enters one shared record in the list and both maps. The bag count is left to the caller, so
// AddCount raises it itself.
void Currency::Register(const std::shared_ptr<CurrencyItem>& rec) {
  _Data.data.push_back(rec);
  indexDic[rec->index] = rec;
  bagItems[Items().GetItemType(rec->configId)].push_back(rec);
}

// Raises the amount of a currency, creating its record on the first gain. Answers false for zero
// or less, which callers such as ChongZhi use to skip the gain message.
bool Currency::AddValue(CurrencyEnum em, const mpz_class& add, bool isSave) {
  if (add <= 0) return false;
  ItemList& list = bagItems[EBagItemType::Currency];
  const int id = static_cast<int>(em);
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->configId == id; });
  if (found != list.end()) {
    (*found)->bigCnt = mpz_class(GetValue(em) + add).get_str();
  } else {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->cnt = 0;
    rec->isNew = false;
    // Currencies draw from the same running index as pieces, so the two never share an index in
    // indexDic.
    rec->index = _Data.index++;
    rec->bigCnt = add.get_str();
    _Data.data.push_back(rec);
    indexDic[rec->index] = rec;
    list.push_back(rec);
  }
  if (isSave) SaveMyData();
  // These checks come after the amount is in and saved, so the modules they call already see the
  // new total.
  switch (em) {
    case CurrencyEnum::ShengWang:
      PlayerData::GetDataForId<Shop>(DataEnum::Shop).CheckGuiBinUpgrade();
      break;
    case CurrencyEnum::ZhenWuFu:
      if (!PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::ZhenWuDian))
        OpenTipPanel("UIZhenWuGetTipPanel");
      break;
    case CurrencyEnum::TeQuanEXP:
      PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).CheckUpgrade(true);
      break;
    case CurrencyEnum::YuQiEXP:
      PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).CheckUpgrade();
      break;
    case CurrencyEnum::JianMu:
      if (PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0) OpenTipPanel("UIJianMuGetTipPanel");
      break;
    default:
      break;
  }
  Raise(CV_EventType::FlushCurrency);
  if (IsRedDotCurrency(id)) Raise(CV_EventType::FlushRed);
  return true;
}

int32_t Currency::AddValue(int em, int add, bool isSave) { return AddCount(em, add, isSave); }

// Common path for adds by item id. Answers the index of the last piece created, or -1 when no
// piece results: nothing to add, an item used up at once, or a currency.
int32_t Currency::AddCount(int em, int64_t add, bool isSave) {
  if (add <= 0) return -1;
  // Comes before any record is made, so an item used automatically never takes up bag room or an
  // index.
  if (CheckAutoUse(em, add)) return -1;
  const EBagItemType type = Items().GetItemType(em);
  const bool isCurrency = type == EBagItemType::Currency;
  if (isCurrency) {
    // The inner add always saves.
    AddValue(static_cast<CurrencyEnum>(em), mpz_class(std::to_string(add), 10), true);
  } else {
    // Makes one record per piece, since pieces are told apart by index and can be removed singly.
    for (int64_t n = 0; n < add; ++n) {
      auto rec = std::make_shared<CurrencyItem>();
      rec->configId = em;
      rec->cnt = 1;
      rec->isNew = true;
      rec->index = _Data.index++;
      Register(rec);
      ++bagItemNum;
    }
  }
  if (isSave) SaveMyData();
  Raise(CV_EventType::FlushCurrency);
  if (isCurrency) {
    // The experience and reputation checks run once more after the count is in.
    if (em == static_cast<int>(CurrencyEnum::YuQiEXP)) PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).CheckUpgrade();
    if (em == static_cast<int>(CurrencyEnum::ShengWang)) PlayerData::GetDataForId<Shop>(DataEnum::Shop).CheckGuiBinUpgrade();
    // A currency creates no piece, so there is no piece index to answer.
    return -1;
  }
  if (em > kLastCurrencyId) Raise(CV_EventType::FlushRed);
  // Trinkets count towards the attribute totals while they are owned.
  if (type == EBagItemType::QiWu && HelperMgr::Get<EquipmentHelper>().CheckItemInEquip(em)) {
    Raise(CV_EventType::FlushAttribute);
    const EquipmentHelper& equips = HelperMgr::Get<EquipmentHelper>();
    // The item row refers to an equipment row that names the attribute. FuYuan shows a fixed text,
    // other attributes show their value, and None shows nothing.
    const int equipId = Items().GetReferEquipId(em);
    const EAttribute attribute = equips.GetProvideAttribute(equipId);
    if (attribute == EAttribute::FuYuan)
      GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("your_fuyuan_add_tip"));
    else if (attribute != EAttribute::None)
      GlobalFunc::ShowAttributeOffset(static_cast<int>(attribute), equips.GetProvideAttributeValue(equipId));
  }
  // The running index is already one past the last piece: adding 3 pieces from 10 makes 10, 11 and
  // 12 and answers 12.
  return _Data.index - 1;
}

// True tells AddCount that the item has been used up and must not be added; false lets the normal
// add go on.
bool Currency::CheckAutoUse(int em, int64_t add) {
  const CurrencyHelper& items = Items();
  if (items.isCanUse(em) != EItemUseType::AutoUse) {
    Raise(CV_EventType::FlushRed);
    return false;
  }
  // Giving up the artifacts is the rebirth hall's own rule; the item itself is never added.
  if (em == kShenQiResetItem) {
    PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).ResetShenQiToInitState();
    return true;
  }
  const int reward = items.GetUseRewardItem(em);
  // The whole batch is used in one go: 3 items worth 200 each give 600.
  int64_t count = add * items.GetUseRewardItemCnt(em);
  // An item that yields nothing is still used up, hence true.
  if (count <= 0) return true;
  if (reward > kLastCurrencyId) {
    GlobalFunc::ShowGetItemPz(reward, 1);
    // Goes back through AddCount, so a reward that is itself used automatically is opened in turn.
    AddCount(reward, count, true);
  } else if (reward == static_cast<int>(CurrencyEnum::ShopRefreshCnt)) {
    AddCount(reward, count, true);
    // Follows the add, so the shop is called with the new refresh count in place.
    PlayerData::GetDataForId<Shop>(DataEnum::Shop).TryAddCurrencyRefreshCnt();
  } else {
    // Added before the message, so the number shown is the number received: 10 with a factor of
    // 0.25 shows and adds 12.
    if (reward == static_cast<int>(CurrencyEnum::ShengWang)) count += ShengWangBonus(count);
    GlobalFunc::ShowGetCurrencyPz(reward, mpz_class(std::to_string(count), 10), true);
    AddCount(reward, count, true);
  }
  return true;
}

// Adds what a record describes and does not adopt the record itself. A piece gets a new index and
// the answer is a copy carrying it, not the live record in the bag. A currency answers null even
// when its amount was added.
std::shared_ptr<CurrencyItem> Currency::AddValue(const CurrencyItem& currData, bool isSave) {
  if (Items().GetItemType(currData.configId) != EBagItemType::Currency) {
    if (currData.cnt <= 0) return nullptr;
    int32_t newIndex = AddCount(currData.configId, currData.cnt, isSave);
    if (newIndex == -1) return nullptr;
    auto rec = std::make_shared<CurrencyItem>(currData);
    rec->index = newIndex;
    if (HelperMgr::Get<YanWuShopHelper>().IsJueShiByItemId(currData.configId))
      PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue).RebackYanWuShopItem(currData.configId, newIndex);
    return rec;
  }
  // For a currency the amount comes from bigCnt and cnt is ignored; unreadable text counts as 0
  // and adds nothing.
  mpz_class amount = ParseAmount(currData.bigCnt);
  if (amount != 0) AddValue(static_cast<CurrencyEnum>(currData.configId), amount, isSave);
  return nullptr;
}

// Takes at most what is held and still answers true: with 2 pieces and sub 5, both go. A caller
// that needs the full number must check beforehand.
bool Currency::SubValue(int itemId, int sub, bool isSave) {
  if (sub <= 0) return false;
  const EBagItemType type = Items().GetItemType(itemId);
  if (type == EBagItemType::Currency) {
    SubValue(static_cast<CurrencyEnum>(itemId), mpz_class(sub), true);
  } else if (auto it = bagItems.find(type); it != bagItems.end()) {
    ItemList& list = it->second;
    int left = sub;
    // Goes from the end, so the pieces added last leave first and an erase does not disturb the
    // positions still ahead.
    for (size_t i = list.size(); i-- > 0 && left > 0;) {
      if (list[i]->configId != itemId) continue;
      // This copy of the pointer keeps the record alive while it leaves the containers one by one.
      std::shared_ptr<CurrencyItem> rec = list[i];
      indexDic.erase(rec->index);
      auto& data = _Data.data;
      // Relies on bagItems and _Data.data holding the same records; erase needs the search to
      // succeed.
      data.erase(std::find(data.begin(), data.end(), rec));
      list.erase(list.begin() + static_cast<ptrdiff_t>(i));
      --bagItemNum;
      --left;
    }
  }
  if (isSave) SaveMyData();
  if (type == EBagItemType::Currency) Raise(CV_EventType::FlushCurrency);
  return true;
}

// Stops at zero instead of going negative: 30 held minus 50 leaves 0 and answers true, so prices
// are to be checked before paying.
bool Currency::SubValue(CurrencyEnum em, const mpz_class& sub, bool isSave) {
  if (sub <= 0) return false;
  auto it = bagItems.find(EBagItemType::Currency);
  if (it == bagItems.end()) return false;
  auto found = std::find_if(it->second.begin(), it->second.end(),
                            [&](const auto& r) { return r->configId == static_cast<int>(em); });
  // Nothing is held, so nothing can be taken (reputation after a rebirth has no record).
  if (found == it->second.end()) return false;
  mpz_class left = GetValue(em) - sub;
  if (left < 0) left = 0;
  (*found)->bigCnt = left.get_str();
  (*found)->unlock = true;
  Raise(CV_EventType::FlushCurrency);
  if (isSave) SaveMyData();
  return true;
}

// Removes the one piece with this index, where SubValue takes whichever pieces match an id.
bool Currency::SubValueWithIndex(int32_t index) {
  auto at = indexDic.find(index);
  if (at == indexDic.end()) return false;
  // Copied, not referenced, because the map entry it comes from is erased further down.
  std::shared_ptr<CurrencyItem> rec = at->second;
  // Called while the index still resolves through indexDic.
  PlayerData::GetDataForId<Bag>(DataEnum::Bag).RemoveItemIndexRed(index);
  if (auto it = bagItems.find(Items().GetItemType(rec->configId)); it != bagItems.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
  }
  auto& data = _Data.data;
  data.erase(std::remove(data.begin(), data.end(), rec), data.end());
  indexDic.erase(index);
  --bagItemNum;
  SaveMyData();
  Raise(CV_EventType::FlushCurrency);
  return true;
}

// Starts a new run in a fixed order: gather what carries over, empty the bag, grant the starting
// currencies, then add the gathered records back. Gathering must come first, because the later
// steps wipe its sources.
void Currency::Restart() {
  const CurrencyHelper& items = Items();
  bagItems.clear();
  indexDic.clear();
  _Data.restartRewards.clear();
  for (size_t i = _Data.data.size(); i-- > 0;) {
    const auto& rec = _Data.data[i];
    const EBagItemType type = items.GetItemType(rec->configId);
    bool keep = false;
    // Currencies carry over unless restartClearList names them; pieces carry over only at red
    // quality.
    if (type == EBagItemType::Currency)
      keep = std::find(restartClearList.begin(), restartClearList.end(), static_cast<CurrencyEnum>(rec->configId)) ==
             restartClearList.end();
    else
      keep = items.GetItemQuality(rec->configId) == EQuality::Red;
    if (keep) _Data.restartRewards.push_back(rec);
  }
  auto& wuXue = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue);
  // The red arts are read before the InitData call below replaces that module's record. They
  // become plain item records here, with a count of 1.
  for (int32_t id : wuXue.GetRedQualityWuXue()) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->cnt = 1;
    _Data.restartRewards.push_back(rec);
  }
  wuXue.SaveData(wuXue.InitData(), false, true);
  // The records gathered above survive this, as restartRewards shares ownership of them.
  _Data.data.clear();
  // The running index goes on from where it stands: the storage tower's pieces and their
  // stars keep the indexes they had, so a new run never gives one of them out again.
  bagItemNum = 0;
  isBagItemNumDirty = false;
  // With bagItems emptied, this creates a new record; a carried-over amount of the same currency
  // is later added on top.
  AddValue(CurrencyEnum::YinLiang, mpz_class(100000), true);
  AddValue(CurrencyEnum::ZhenWuFu, mpz_class(1), true);
  AddLastZhouMuReward();
}

// Adds the gathered records back through the normal path, so pieces receive new indexes and
// currencies join the amounts already there.
void Currency::AddLastZhouMuReward() {
  const CurrencyHelper& items = Items();
  // Taken out first: a re-add may run automatic use, which adds again.
  ItemList rewards = std::move(_Data.restartRewards);
  // A moved-from vector promises no particular content, so it is emptied explicitly before the
  // adds below save the document.
  _Data.restartRewards.clear();
  for (const auto& rec : rewards) {
    // An art without an item row has nothing to become; the rest of the run still carries over.
    if (!items.ContainsItemId(rec->configId)) {
      engine::Log::Errorf("The rebirth carries over id {}, which the item table does not know; it is left out", rec->configId);
      continue;
    }
    AddValue(*rec, true);
  }
  // Without this, a run with nothing to carry over would leave the emptied reward list unsaved,
  // since only the adds in the loop save.
  SaveMyData();
}
