/*
 * Keeps the learned martial arts: it loads and saves their records, adds and levels them, prices
 * level-ups, sums attributes and picks the active arts. Records are shared between the kind lists
 * in _Data, which are what gets saved, and the index dic with dicOrder, which AfterLoad rebuilds
 * from those lists. AddWuXue and Upgrade note the old attribute values, change the record,
 * re-choose the active art, then show the offsets and raise events. CheckUpgradeDirty refills
 * canUpgradeList, and CheckRed reads that list, so its upgrade marks are as old as the last pass.
 */
#include "data/WuXue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "config/WuXueFirstAttributeGrowthHelper.h"
#include "config/WuXueHelper.h"
#include "config/WuXueQualityTypeHelper.h"
#include "config/WuXueTaYinHelper.h"
#include "config/WuXueTalentHelper.h"
#include "core/CoreHooks.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/SaturatingTruncate.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/platform/Log.h"

namespace {
const WuXueHelper& Arts() { return HelperMgr::Get<WuXueHelper>(); }
const WuXueQualityTypeHelper& Kinds() { return HelperMgr::Get<WuXueQualityTypeHelper>(); }

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

// Sums and conversions of the 32-bit attribute values stop at the bounds: beyond them the
// arithmetic would be undefined, and inside them the result is the plain one.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, kMin32, kMax32)); }
// Cuts the fraction toward zero, so 760.57 becomes 760; a value past a bound gives that bound.
int32_t Truncate32(double v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(kMin32)) return kMin32;
  if (v >= static_cast<double>(kMax32)) return kMax32;
  return static_cast<int32_t>(v);
}

// A sign, space or point makes the text fail. An empty text passes, because all_of holds for an
// empty range; ParseCost reads it as 0.
bool IsDecimalText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// mpz_class throws on an empty string, and a newly learned art has both cost texts empty, so that
// case is handled first.
mpz_class ParseCost(const std::string& text) { return text.empty() ? mpz_class(0) : mpz_class(text, 10); }

// From level 11 on the cost is cubic in the new level n, steeper beyond level 80.
double CubicCost(int32_t n, int32_t q) {
  // The cube is worked in double because it leaves the 32-bit range from n = 1291 on.
  double dn = n;
  double n3 = dn * dn * dn;
  double q2 = static_cast<double>(q + 1) * (q + 1);
  // For n = 11 and q = 1 this gives 1331 * 4 / 7, about 760.57; the callers cut the fraction.
  if (n <= 80) return n3 * q2 / 7;
  // The extra factor is 1 at n = 81, so the two forms meet without a jump, and it grows by 0.02 a
  // level: at n = 131 it is (2 * 50 + 100) / 100 = 2.
  return n3 * ((2.0 * (n - 81) + 100) * (q2 / 7) / 100);
}

bool IsWeaponKind(EWuXueType t) { return t == EWuXueType::Jian || t == EWuXueType::Qiang || t == EWuXueType::Dao; }
bool IsBodyKind(EWuXueType t) { return t == EWuXueType::QingGong || t == EWuXueType::NeiGong; }

void Raise(CV_EventType type) { EventManager::Instance().EventTrigger(type); }

std::optional<int32_t> ParseId(const std::string& text) {
  int32_t id = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character that does not fit, so the end pointer is checked too:
  // "12a" is refused, not read as 12. Empty and out-of-range texts fail through the error code.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return id;
}

// An art's change toasts Power and the art's attributes: their values before it, then the
// offsets after it.
void RecordPowerAnd(const std::vector<int>& attrs) {
  GlobalFunc::RecordAttribute(static_cast<int>(EAttribute::Power));
  for (int a : attrs) GlobalFunc::RecordAttribute(a);
}
void ShowPowerAnd(const std::vector<int>& attrs) {
  GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
  for (int a : attrs) GlobalFunc::ShowAttributeOffset(a);
}

}  // namespace

// Clears the index and the upgrade list along with _Data; otherwise dic would keep handing out
// records that are no longer in any list.
std::string WuXue::InitData() {
  _Data = WuXueData{};
  canUpgradeList.clear();
  dic.clear();
  dicOrder.clear();
  TapGroupIndex = 0;
  return data_record::Write(_Data);
}

// Parses into a local record and moves it into _Data only after every cost text has passed, so a
// refused document leaves the current data as it was. dic still points at the old records until
// AfterLoad runs.
bool WuXue::ReadDocument(const std::string& text, std::string& error) {
  WuXueData rec;
  if (!data_record::Read(text, rec, error)) return false;
  // The cost texts are added up for the next level-ups: anything but a whole number cannot be.
  for (const auto* list : {&rec.dao, &rec.jian, &rec.qiang, &rec.neiGong, &rec.qingGong})
    for (const auto& item : *list)
      for (const std::string* cost : {&item->lastResume, &item->lastlastResume})
        if (!IsDecimalText(*cost)) {
          error = "art " + std::to_string(item->id) + ": cost \"" + *cost + "\" is no amount";
          return false;
        }
  _Data = std::move(rec);
  return true;
}

void WuXue::AfterLoad() { RebuildDic(); }

// Points dic at the very records of the lists, not at copies, so a change made through GetWuXue is
// saved with _Data.
void WuXue::RebuildDic() {
  dic.clear();
  dicOrder.clear();
  // A later list wins for a repeated id.
  for (const auto* list : {&_Data.jian, &_Data.qiang, &_Data.dao, &_Data.qingGong, &_Data.neiGong})
    for (const auto& rec : *list) {
      if (!rec) continue;
      // A repeated id keeps its first place in dicOrder and is entered once, so
      // GetAllWuXueAttribute does not count it twice.
      if (!dic.count(rec->id)) dicOrder.push_back(rec->id);
      dic[rec->id] = rec;
    }
}

std::shared_ptr<WuXueItemData> WuXue::GetWuXue(int32_t id) const {
  auto it = dic.find(id);
  return it == dic.end() ? nullptr : it->second;
}

// Gives 0 for an art that is not learned; AddWuXue starts a learned one at 1.
int32_t WuXue::GetWuXueLevel(int32_t id) const {
  auto rec = GetWuXue(id);
  return rec ? rec->lv : 0;
}

// The reference leads into _Data itself: AddWuXue appends through it.
WuXueData::List& WuXue::GetWuXueList(EWuXueType type, bool isNeedSort) {
  WuXueData::List* list = &_Data.jian;
  int32_t pinned = 0;
  switch (type) {
    case EWuXueType::Qiang: list = &_Data.qiang; break;
    case EWuXueType::Dao: list = &_Data.dao; break;
    case EWuXueType::QingGong: list = &_Data.qingGong; break;
    case EWuXueType::NeiGong: list = &_Data.neiGong; break;
    default: break;
  }
  if (!isNeedSort) return *list;
  switch (type) {
    case EWuXueType::Jian:
    case EWuXueType::Qiang:
    case EWuXueType::Dao: pinned = GetSafeQiYongWeaponWuXue(); break;
    case EWuXueType::QingGong: pinned = _Data.equipQingGongWuXueId; break;
    case EWuXueType::NeiGong: pinned = _Data.equipNeiGongWuXueId; break;
    default: break;
  }
  // With 7 active, the ids 9, 7, 3 become 7, 3, 9. A null entry counts as id 0. The new order
  // stays in the stored list, where it also decides ties in RefreshAppointQiYongWuXue.
  std::stable_sort(list->begin(), list->end(), [pinned](const auto& a, const auto& b) {
    bool pa = a && a->id == pinned, pb = b && b->id == pinned;
    if (pa != pb) return pa;
    int32_t ia = a ? a->id : 0, ib = b ? b->id : 0;
    return ia < ib;
  });
  return *list;
}

std::vector<std::shared_ptr<WuXueItemData>> WuXue::GetAllWuXue() const {
  std::vector<std::shared_ptr<WuXueItemData>> out;
  out.reserve(dicOrder.size());
  // at() throws on a missing id, so this relies on dic and dicOrder holding the same ids; code
  // that changes one must change the other.
  for (int32_t id : dicOrder) out.push_back(dic.at(id));
  return out;
}

// The default id is not looked up in dic, so the id returned may belong to an art that is not
// learned. Callers must expect GetWuXue to give null for it.
int32_t WuXue::GetSafeQiYongWeaponWuXue() {
  if (_Data.equipWeaponWuXueId == 0) _Data.equipWeaponWuXueId = HelperMgr::Get<CanshuHelper>().GetDefaultWuXueId();
  return _Data.equipWeaponWuXueId;
}

bool WuXue::ContainRedWuXue(int32_t id) const {
  return std::find(_Data.learnRedWuXue.begin(), _Data.learnRedWuXue.end(), id) != _Data.learnRedWuXue.end();
}

// --- Attribute sums ---

int32_t WuXue::Contribution(const WuXueItemData& rec, EAttribute attr) const {
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(rec.id);
  EQuality quality = arts.GetQuality(rec.id);
  const WuXueQualityTypeHelper& kinds = Kinds();
  const int a = static_cast<int>(attr);
  // The slots are tried in order and the first match ends the search, so an attribute listed in
  // two slots counts with the earlier one only.
  if (kinds.GetAttribute1Id(kind, quality) == a) return rec.curAttribute1Value;
  if (kinds.GetAttribute2Id(kind, quality) == a) return rec.curAttribute2Value;
  if (kinds.GetAttribute3Id(kind, quality) == a) return rec.curAttribute3Value;
  return 0;
}

int32_t WuXue::GetQiYongWeaponWuXueAttribute(EAttribute attrId) {
  auto rec = GetWuXue(GetSafeQiYongWeaponWuXue());
  return rec ? Contribution(*rec, attrId) : 0;
}

int32_t WuXue::GetQiYongQingGongAttribute(EAttribute attrId) const {
  // There is no default here as there is for the weapon art: 0 means that no art is active and
  // nothing is added.
  if (_Data.equipQingGongWuXueId <= 0) return 0;
  auto rec = GetWuXue(_Data.equipQingGongWuXueId);
  return rec ? Contribution(*rec, attrId) : 0;
}

int32_t WuXue::GetQiYongNeiGongAttribute(EAttribute attrId) const {
  if (_Data.equipNeiGongWuXueId <= 0) return 0;
  auto rec = GetWuXue(_Data.equipNeiGongWuXueId);
  return rec ? Contribution(*rec, attrId) : 0;
}

int32_t WuXue::GetWuXueTotalAttribute(EWuXueType wuXueType, EAttribute attrId) const {
  // None has to be turned away here, because the switch below would leave it on the sword list.
  if (wuXueType == EWuXueType::None) return 0;
  const WuXueData::List* list = &_Data.jian;
  switch (wuXueType) {
    case EWuXueType::Qiang: list = &_Data.qiang; break;
    case EWuXueType::Dao: list = &_Data.dao; break;
    case EWuXueType::QingGong: list = &_Data.qingGong; break;
    case EWuXueType::NeiGong: list = &_Data.neiGong; break;
    default: break;
  }
  int64_t sum = 0;
  // The running sum stays within 32 bits, so adding one more 32-bit value cannot overflow int64.
  // Clamping at each step means that a later negative value is taken off the bound, not off the
  // unclamped total.
  for (const auto& rec : *list) sum = Clamp32(sum + Contribution(*rec, attrId));
  return static_cast<int32_t>(sum);
}

int32_t WuXue::GetAllWuXueAttribute(EAttribute attribute) const {
  int64_t sum = 0;
  for (int32_t id : dicOrder) sum = Clamp32(sum + Contribution(*dic.at(id), attribute));
  return static_cast<int32_t>(sum);
}

// --- Costs and requirement ---

mpz_class WuXue::GetUpgradeResumeNoType(int32_t id, int32_t curLv) const {
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(id);
  EQuality quality = arts.GetQuality(id);
  // The price has three stages: levels 1 and 2 read the table, levels 3 to 9 add the two recorded
  // costs, and level 10 upward uses the cubic formula.
  if (curLv == 1) return Kinds().GetUpgradeTwoLvResume(kind, quality);
  if (curLv == 2) return Kinds().GetUpgradeThreeLvResume(kind, quality);
  int32_t n = curLv + 1;
  if (n <= 10) {
    // From level 3 on the costs grow like a Fibonacci series of the two table costs.
    auto rec = GetWuXue(id);
    if (!rec) return 0;
    // With table costs 100 and 150, the record at level 3 holds 100 and 150, so the step to 4
    // costs 250 and the step to 5 costs 150 + 250 = 400. The texts describe the record's present
    // level, so the answer fits only when curLv equals it.
    return ParseCost(rec->lastResume) + ParseCost(rec->lastlastResume);
  }
  // Stops at the 32-bit maximum; GetUpgradeResume repeats the formula itself to get the uncapped
  // price.
  return Truncate32(CubicCost(n, static_cast<int32_t>(quality)));
}

mpz_class WuXue::GetUpgradeResume(int32_t id, int32_t curLv) const {
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(id);
  mpz_class cost;
  int32_t n = curLv + 1;
  // This must select the same levels as the cubic branch of GetUpgradeResumeNoType, where curLv =
  // 10 is the first; otherwise some levels would be priced with the 32-bit cap.
  if (curLv != 1 && curLv != 2 && n > 10) {
    // The big-integer form keeps the whole truncated double.
    double d = CubicCost(n, static_cast<int32_t>(arts.GetQuality(id)));
    cost = std::isfinite(d) ? mpz_class(std::trunc(d)) : mpz_class(0);
  } else {
    cost = GetUpgradeResumeNoType(id, curLv);
  }
  // Doubling happens here and not in GetUpgradeResumeNoType, so the recorded costs stay undoubled
  // and the sum of the last two is doubled just once.
  if (IsBodyKind(kind)) cost *= 2;
  return cost;
}

int32_t WuXue::GetGenJiNeed(int32_t id) const {
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(id);
  int32_t q = static_cast<int32_t>(arts.GetQuality(id));
  // The requirement is for the level about to be reached; an art that is not learned is treated as
  // going to level 1.
  int32_t n = GetWuXueLevel(id) + 1;
  double n2 = static_cast<double>(n) * n;
  double need = 0;
  if (IsWeaponKind(kind)) {
    if (n <= 40) {
      // For n = 10 and q = 1: 100 * 0.2 + 9.5 + 1.5 = 31, and the scaling at the end makes it
      // 31.93, returned as 31.
      float quotient = static_cast<float>(q + 5) / 30.0f;
      float linear = static_cast<float>(n) * 0.95f;
      need = n2 * quotient + linear + 1.5;
    } else {
      float quotient = (static_cast<float>(50 * q) + 250.7f) / 1500.0f;
      float linear = static_cast<float>(n) * 0.925f;
      need = n2 * quotient + linear + 2.5;
    }
  } else {
    float ten = 10.0f * static_cast<float>(n);
    float two = 2.0f * static_cast<float>(n);
    // For n = 6 and q = 1: (6 + 60 - 9) + (1.2 + 12 - 2) = 68.2.
    need = (n2 / 6 + ten - 9) + (n2 / 30 + two - 2) * q;
  }
  // The fraction is cut before the factor 1.03 and again after it: 68.2 becomes 68, then 70.04
  // becomes 70.
  int32_t whole = Truncate32(need);
  return SaturatingTruncate<int32_t>(static_cast<float>(whole) * 1.03f);
}

bool WuXue::CheckWuXueUpgade(int32_t wuXueId) const {
  // Empty totals make this single check read the current values instead of ones cached by an
  // earlier pass.
  PassTotals totals;
  return CheckWuXueUpgade(wuXueId, totals);
}

bool WuXue::CheckWuXueUpgade(int32_t wuXueId, PassTotals& totals) const {
  const WuXueHelper& arts = Arts();
  int needLv = Kinds().GetGenJiNeedLv(arts.GetWuXueType(wuXueId), arts.GetQuality(wuXueId));
  int32_t lv = GetWuXueLevel(wuXueId);
  // A needLv of 0 or below switches the root bone test off; otherwise it starts with the art
  // standing at needLv. The total is fetched only inside this branch, so a pass without such an
  // art never asks for it.
  if (needLv > 0 && lv >= needLv) {
    if (!totals.genJi) totals.genJi = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::GenJi));
    if (*totals.genJi < GetGenJiNeed(wuXueId)) return false;
  }
  if (!totals.silver) totals.silver = PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang);
  return *totals.silver >= GetUpgradeResume(wuXueId, lv);
}

// --- Commands ---

std::vector<int> WuXue::AttributeIds(int32_t id) const {
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(id);
  EQuality quality = arts.GetQuality(id);
  std::vector<int> ids;
  for (int a : {Kinds().GetAttribute1Id(kind, quality), Kinds().GetAttribute2Id(kind, quality),
                Kinds().GetAttribute3Id(kind, quality)})
    if (a > 0) ids.push_back(a);
  return ids;
}

void WuXue::AddWuXue(int32_t id, bool isTip, bool isAddNewState) {
  // A second record of one id would count the art twice and leave one copy stale.
  if (Contains(id)) {
    engine::Log::Debugf("WuXue: art {} is already learned; nothing changes", id);
    return;
  }
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(id);
  EQuality quality = arts.GetQuality(id);
  std::vector<int> attrs = AttributeIds(id);
  // Must run before the record joins dic and its list, so that ShowPowerAnd has the old values to
  // compare with.
  if (isTip) RecordPowerAnd(attrs);

  auto rec = std::make_shared<WuXueItemData>();
  rec->id = id;
  rec->lv = 1;
  rec->curAttribute1Value = arts.GetFirstAttributeOneLvValue(id);
  int qianli = HelperMgr::Get<WuXueTalentHelper>().GetQianLiQualityValue(arts.GetQianLiId(id));
  // The level 1 case of the rule in Upgrade, n * qianli * 1.05 rounded up: a qianli of 10 gives
  // 10.5, stored as 11.
  rec->curAttribute2Value = rec->curAttribute3Value =
      SaturatingTruncate<int32_t>(std::ceil(static_cast<float>(qianli) * 1.05f));

  // The same pointer goes into dic and into the kind's list, so a later level-up changes the one
  // record both of them see.
  dic[id] = rec;
  dicOrder.push_back(id);
  // The kind is tested first because GetWuXueList answers any other kind with the sword list.
  if (IsWeaponKind(kind) || IsBodyKind(kind)) GetWuXueList(kind, false).push_back(rec);
  if (IsWeaponKind(kind)) RefreshQiYongWeaponWuXue();
  else if (IsBodyKind(kind)) RefreshAppointQiYongWuXue(kind);

  if (isTip) ShowPowerAnd(attrs);
  Raise(CV_EventType::FlushAttribute);
  Raise(CV_EventType::WuXueLearn);
  if (isAddNewState) AddRedItem(id);
  if (quality == EQuality::Red) _Data.learnRedWuXue.push_back(id);
  // Comes last so that the learnRedWuXue entry added just above is part of the saved document.
  Save();
}

void WuXue::Upgrade(int32_t id, bool isNeedResume) {
  auto rec = GetWuXue(id);
  if (!rec) {
    engine::Log::Debugf("WuXue: art {} is not learned and cannot be upgraded", id);
    return;
  }
  const WuXueHelper& arts = Arts();
  EWuXueType kind = arts.GetWuXueType(id);
  EQuality quality = arts.GetQuality(id);
  std::vector<int> attrs = AttributeIds(id);
  RecordPowerAnd(attrs);

  const int32_t lv = rec->lv;
  const int32_t n = lv + 1;
  // Priced while the cost texts still belong to level lv; once they move on below, the same call
  // could give a different sum.
  mpz_class cost = GetUpgradeResume(id, lv);

  // Worked in 64 bits, so the subtractions and the growth for the new level cannot overflow on the
  // way.
  int64_t base = static_cast<int64_t>(arts.GetFirstAttributeOneLvValue(id)) - Kinds().GetQualityArg(kind, quality) -
                 HelperMgr::Get<WuXueTalentHelper>().GetRuMenArg(arts.GetRuMenId(id)) +
                 HelperMgr::Get<WuXueFirstAttributeGrowthHelper>().GetGrowthAdd(n);
  float fbase = static_cast<float>(base);
  int64_t bonus = 0;
  // With a base of 100, reaching level 20 from 19 adds 2980 * 0.002 * 100 * 0.1 = 59.6, cut to 59.
  // Reaching level 5 adds 5 * 0.1 * 100 = 50 by the next line. From level 50 on there is no bonus.
  if (n < 50 && n > 10) bonus = SaturatingTruncate<int32_t>(static_cast<float>(2999 - lv) * 0.002f * fbase * 0.1f);
  else if (n <= 10) bonus = SaturatingTruncate<int32_t>(static_cast<float>(n) * 0.1f * fbase);
  // This attribute builds on its stored value, so earlier gains are kept as they were. Attributes
  // 2 and 3 are worked out afresh from the level below and replace the old values.
  rec->curAttribute1Value = Clamp32(rec->curAttribute1Value + base + bonus);

  int qianli = HelperMgr::Get<WuXueTalentHelper>().GetQianLiQualityValue(arts.GetQianLiId(id));
  int64_t grown = static_cast<int64_t>(n) * qianli;
  rec->curAttribute2Value = rec->curAttribute3Value =
      SaturatingTruncate<int32_t>(std::ceil(static_cast<float>(grown) * 1.05f));

  // The recorded cost is the one of this level-up, read before the texts move on.
  std::string paid = GetUpgradeResumeNoType(id, lv).get_str();
  // lastlastResume has to take over the old lastResume before that is overwritten, or both would
  // hold the newest cost and the next sum would be wrong.
  rec->lastlastResume = rec->lastResume;
  rec->lastResume = paid;
  rec->lv = n;

  // Without payment the level and the recorded costs still move on, so later prices are the same
  // either way.
  if (isNeedResume) {
    // The payment is the cost x 1.05 as the panel shows it.
    float shown = static_cast<float>(cost.get_d()) * 1.05f;
    // A cost of 1000 is paid as 1050. A cost too large for float turns into infinity, which GMP
    // cannot hold, so whole-number arithmetic takes over.
    mpz_class pay = std::isfinite(shown) ? mpz_class(std::trunc(static_cast<double>(shown))) : cost * 105 / 100;
    PlayerData::GetCurrency().SubValue(CurrencyEnum::YinLiang, pay, true);
  }
  // Saved before the re-choice, because RefreshAppointQiYongWuXue returns without saving when it
  // finds no candidate.
  Save();
  // For a weapon art the list searched is that of the weapon in hand, which need not be the kind
  // just levelled.
  if (IsBodyKind(kind)) RefreshAppointQiYongWuXue(kind);
  else RefreshQiYongWeaponWuXue();

  if (GlobalFunc::GetMorePiaoZiReleaseTip() <= 4) ShowPowerAnd(attrs);
  Raise(CV_EventType::FlushAttribute);
  Raise(CV_EventType::WuXueUpgrade);
}

void WuXue::RefreshAppointQiYongWuXue(EWuXueType type) {
  const WuXueData::List& list = GetWuXueList(type, false);
  std::shared_ptr<WuXueItemData> winner;
  // The highest first attribute wins and values of 0 or below never do. The comparison is strict,
  // so on a tie the art earlier in the list stays the winner.
  for (const auto& rec : list)
    if (rec->curAttribute1Value > 0 && (!winner || rec->curAttribute1Value > winner->curAttribute1Value)) winner = rec;
  if (!winner) {
    engine::Log::Error("当前找不到可启用的武学");
    return;
  }
  int32_t* field = nullptr;
  if (IsWeaponKind(type)) field = &_Data.equipWeaponWuXueId;
  else if (type == EWuXueType::NeiGong) field = &_Data.equipNeiGongWuXueId;
  else if (type == EWuXueType::QingGong) field = &_Data.equipQingGongWuXueId;
  // A kind without a field of its own, or a winner that is already active, causes no toast and no
  // event, but the data is still saved.
  if (!field || *field == winner->id) {
    Save();
    return;
  }
  *field = winner->id;
  // The name in its quality colour, white shown as white on the dark toast.
  GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("qi_yong_wuxue") + Arts().GetColorName(winner->id, true));
  Raise(CV_EventType::SwitchWuXue);
  Save();
}

void WuXue::RefreshQiYongWeaponWuXue() {
  int32_t index = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponIndex();
  int equipId = HelperMgr::Get<CanshuHelper>().GetDefaultWeaponEquipId();
  // With an index of 0 or below, the default weapon's equipment id set above decides the kind.
  if (index > 0) {
    int32_t itemId = PlayerData::GetCurrency().GetItemIdWithIndex(index);
    if (itemId == 0) {
      engine::Log::Errorf("Equip's weapon lose,itemIndex : {0},default to use default weapon", index);
      // Taking the lost weapon off re-chooses the active art through the weapon-change
      // follow-up, now with the default weapon; the choice below then only confirms it.
      PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).EmptyWeapon();
      GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("lose_equip_weapon_tip"));
    } else {
      equipId = HelperMgr::Get<CurrencyHelper>().GetReferEquipId(itemId);
    }
  }
  EWeaponType weapon = HelperMgr::Get<WeaponHelper>().GetWeaponTypeWithEquipId(equipId);
  // The cast goes by number, so both enums must give matching weapon kinds the same values.
  RefreshAppointQiYongWuXue(static_cast<EWuXueType>(weapon));
}

void WuXue::CtorLastCheck() {
  // The two false arguments leave out the attribute toasts and the new mark for this automatic
  // gift.
  if (_Data.jian.empty()) AddWuXue(HelperMgr::Get<CanshuHelper>().GetDefaultWuXueId(), false, false);
  RefreshQiYongWeaponWuXue();
}

void WuXue::CheckUpgradeDirty() {
  canUpgradeList.clear();
  // The root-bone total and the silver are the same for every art of the pass: read once,
  // when first needed.
  PassTotals totals;
  for (int32_t id : dicOrder)
    if (CheckWuXueUpgade(id, totals)) canUpgradeList.push_back(id);
  // The list above is rebuilt in any case; only the event waits until the system is open.
  if (PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::WuXue))
    Raise(CV_EventType::WuXueRedTimeToRefresh);
}

// --- Red dots ---

void WuXue::AddRedItem(int32_t wuXueId) {
  // Keeps each id in the list once, which matters because RunRed erases a single entry.
  if (std::find(_Data.wuXueReds.begin(), _Data.wuXueReds.end(), wuXueId) != _Data.wuXueReds.end()) return;
  _Data.wuXueReds.push_back(wuXueId);
  SetRed(Arts().GetWuXueType(wuXueId), true);
  Raise(CV_EventType::FlushRed);
}

void WuXue::SetRed(EWuXueType type, bool isRed) {
  switch (type) {
    case EWuXueType::Jian: _Data.jianRed = isRed; break;
    case EWuXueType::Qiang: _Data.qiangRed = isRed; break;
    case EWuXueType::Dao: _Data.daoRed = isRed; break;
    case EWuXueType::QingGong: _Data.qingGongRed = isRed; break;
    case EWuXueType::NeiGong: _Data.neiGongRed = isRed; break;
    default: break;
  }
  Save();
}

bool WuXue::CheckRed(const std::string& type) {
  if (type.empty()) return false;
  auto upgradeableOfKind = [this](EWuXueType kind) {
    const WuXueHelper& arts = Arts();
    return std::any_of(canUpgradeList.begin(), canUpgradeList.end(),
                       [&](int32_t id) { return arts.GetWuXueType(id) == kind; });
  };
  if (type == "allUpgrade") return !canUpgradeList.empty();
  if (type == "jian" || type == "allNew") return upgradeableOfKind(EWuXueType::Jian);
  if (type == "qiang") return upgradeableOfKind(EWuXueType::Qiang);
  if (type == "dao") return upgradeableOfKind(EWuXueType::Dao);
  if (type == "qinggong") return upgradeableOfKind(EWuXueType::QingGong);
  if (type == "neigong") return upgradeableOfKind(EWuXueType::NeiGong);
  // Any other key names an art; a key that is no number names none.
  std::optional<int32_t> id = ParseId(type);
  if (!id) return false;
  // A numeric key is marked when the art is newly learned or could be upgraded at the last pass.
  auto has = [&](const std::vector<int32_t>& v) { return std::find(v.begin(), v.end(), *id) != v.end(); };
  return has(_Data.wuXueReds) || has(canUpgradeList);
}

// Takes away the new mark of the art the key names; a mark for a possible upgrade stays, since
// canUpgradeList is not touched. The result is false on every path.
bool WuXue::RunRed(const std::string& type) {
  if (type.empty()) return false;
  std::optional<int32_t> id = ParseId(type);
  if (id) {
    auto it = std::find(_Data.wuXueReds.begin(), _Data.wuXueReds.end(), *id);
    if (it != _Data.wuXueReds.end()) {
      _Data.wuXueReds.erase(it);
      SetRed(Arts().GetWuXueType(*id), false);
    }
  }
  // Any key that is not empty gets here, so a tab name such as "jian" also saves and raises
  // FlushRed though it clears nothing.
  Save();
  Raise(CV_EventType::FlushRed);
  return false;
}

// --- Imprint ---

bool WuXue::TaYinWuXue(int32_t curWuXueId) {
  // The art's id serves as an item id here, both for its quality and for the book that is added.
  EQuality quality = HelperMgr::Get<CurrencyHelper>().GetItemQuality(curWuXueId);
  Currency& currency = PlayerData::GetCurrency();
  currency.AddValue(curWuXueId, 1, true);
  // If the table returns null for this quality, nothing is subtracted and the book is still added.
  if (auto costs = HelperMgr::Get<WuXueTaYinHelper>().GetResumeItems(quality))
    for (const auto& pair : *costs)
      if (pair.cnt > 0) currency.SubValue(pair.itemId, pair.cnt, true);
  return true;
}
