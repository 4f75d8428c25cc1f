/*
 * Tracks which weapon and armour pieces are worn, the critical level of each weapon type and the
 * stars of strengthened pieces, and derives attributes and critical chances from them. Worn pieces
 * are kept only as running indexes; queries go from index to item id to equipment id and then to
 * the config tables, with 0 standing for nothing found. Star records are shared between the saved
 * list and equipItemDic, so the map has to follow whenever the list is replaced. Wearing and
 * taking off record the affected attributes, change the index, then save, raise events and show
 * the offsets in an order that differs by method.
 */
#include "data/Equipment.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "config/CanshuHelper.h"
#include "config/CriticalHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipXingAdditiveHelper.h"
#include "config/EquipXingLvHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {
const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
const EquipmentHelper& Equips() { return HelperMgr::Get<EquipmentHelper>(); }
const CriticalHelper& Criticals() { return HelperMgr::Get<CriticalHelper>(); }

void Raise(CV_EventType type, const std::string& info = "") { EventManager::Instance().EventTrigger(type, info); }
void Tip(const std::string& text) { GlobalFunc::MorePiaoZi(text); }
std::string Lang(const std::string& key) { return CoreHooks::GetLang1(key); }

void Record(EAttribute a) {
  if (a != EAttribute::None) GlobalFunc::RecordAttribute(static_cast<int>(a));
}
void ShowOffset(EAttribute a) {
  if (a != EAttribute::None) GlobalFunc::ShowAttributeOffset(static_cast<int>(a));
}

// Level 0 (weapon type None) has no row: it counts as ratio, show number and promote ratio 0.
float CriticalRatio(int lv) { return lv > 0 ? Criticals().GetCriticalRatio(lv) : 0.0f; }
float CriticalShowNumber(int lv) { return lv > 0 ? Criticals().GetCriticalShowNumber(lv) : 0.0f; }
double PromoteRatio(int lv) { return lv > 0 ? Criticals().GetPromoteRatio(lv) : 0.0; }

// A percentage in tenths, rounded half to even, written with one decimal and "." always.
std::string OneDecimal(float percent) {
  float tenths = percent * 10.0f;
  // Whole tenths are rounded, and under the default rounding mode a tie goes to the even one:
  // 12.25 becomes 122.5, then 122, and prints 12.2, while 12.75 prints 12.8.
  double rounded = std::nearbyint(static_cast<double>(tenths)) / 10.0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

// Sums of table values stop at the 32-bit bounds instead of wrapping.
int32_t Add32(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

ZhenWuDian& Hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
}  // namespace

void Equipment::AfterLoad() { RebuildStarMap(); }

// Both containers hold the same shared records, so a star change made through the map also lands
// in the saved list. Run this after replacing _Data.equipItems, or the map keeps serving the old
// records.
void Equipment::RebuildStarMap() {
  equipItemDic.clear();
  // A later record with the same index replaces an earlier one.
  for (const auto& rec : _Data.equipItems) equipItemDic[rec->itemIndex] = rec;
}

// Unlike AfterLoad this looks into the currency data, so that has to be loaded first. An index of
// 0 means an empty slot and is not looked up.
void Equipment::CtorLastCheck() {
  const Currency& cur = PlayerData::GetCurrency();
  if (_Data.equipHuJiaIndex > 0 && !cur.GetItemWithIndex(_Data.equipHuJiaIndex)) _Data.equipHuJiaIndex = 0;
  if (_Data.equipWeaponIndex > 0 && !cur.GetItemWithIndex(_Data.equipWeaponIndex)) _Data.equipWeaponIndex = 0;
  Save();
  RebuildStarMap();
}

int32_t Equipment::PieceEquipId(int32_t itemIndex) const {
  int32_t itemId = PlayerData::GetCurrency().GetItemIdWithIndex(itemIndex);
  return itemId == 0 ? 0 : Items().GetReferEquipId(itemId);
}

EAttribute Equipment::WornProvideAttribute(int32_t itemIndex) const {
  if (itemIndex <= 0) return EAttribute::None;
  int32_t id = PieceEquipId(itemIndex);
  return id == 0 ? EAttribute::None : Equips().GetProvideAttribute(id);
}

// With nothing worn the default weapon still gives an equipment id, so weapon type, critical level
// and hit effect work unarmed. SlotAttribute does not take this path, so the default weapon adds
// no attribute value.
int32_t Equipment::GetEquipWeaponEquipId() const {
  if (_Data.equipWeaponIndex <= 0) return HelperMgr::Get<CanshuHelper>().GetDefaultWeaponEquipId();
  return PieceEquipId(_Data.equipWeaponIndex);
}

int32_t Equipment::GetEquipHuJiaEquipId() const {
  return _Data.equipHuJiaIndex <= 0 ? 0 : PieceEquipId(_Data.equipHuJiaIndex);
}

EWeaponType Equipment::GetEquipWeaponType() const {
  int32_t id = GetEquipWeaponEquipId();
  if (id == 0) return EWeaponType::None;
  return HelperMgr::Get<WeaponHelper>().GetWeaponTypeWithEquipId(id);
}

// Returns the place of the level, so that one switch serves both the reading query and the raise
// in ComputeEquipWeaponIsPromoteCritical. Types without a saved level give null, which both
// callers read as level 0.
int32_t* Equipment::CriticalLvField(EWeaponType type) {
  switch (type) {
    case EWeaponType::Jian: return &_Data.jianCriticalLv;
    case EWeaponType::Qiang: return &_Data.qiangCriticalLv;
    case EWeaponType::Dao: return &_Data.daoCriticalLv;
    default: return nullptr;
  }
}

int32_t Equipment::GetEquipWeaponCriticalLv() const {
  int32_t* field = const_cast<Equipment*>(this)->CriticalLvField(GetEquipWeaponType());
  return field ? *field : 0;
}

float Equipment::ArtifactCriticalBonus() const { return Hall().GetShenQiAttributeAdd(EAttribute::CriticalRatio); }

float Equipment::GetEquipWeaponCritical() const {
  return CriticalRatio(GetEquipWeaponCriticalLv()) + ArtifactCriticalBonus();
}

std::string Equipment::GetEquipWeaponCriticalShowNumber() const {
  // The artifact bonus is a fraction and is scaled to percent, while the table's show number is
  // added as it stands: a bonus of 0.05 with a show number of 10 prints 15.0.
  return OneDecimal(ArtifactCriticalBonus() * 100.0f + CriticalShowNumber(GetEquipWeaponCriticalLv()));
}

int64_t Equipment::GetEquipWeaponYi() const {
  switch (GetEquipWeaponType()) {
    case EWeaponType::Jian: return GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::JianYi));
    case EWeaponType::Qiang: return GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::QiangYi));
    case EWeaponType::Dao: return GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::DaoYi));
    default: return 0;
  }
}

// The star table names one attribute for an equipment type and star count, so stars count only
// when that is the attribute asked for. The type comes from the caller and is not checked against
// the piece.
int32_t Equipment::StrongAttr(int32_t itemIndex, EEquipType type, EAttribute attribute) const {
  auto it = equipItemDic.find(itemIndex);
  if (it == equipItemDic.end()) return 0;
  const auto& stars = HelperMgr::Get<EquipXingAdditiveHelper>();
  int32_t s = it->second->strongerXing;
  return stars.GetAddAttr(type, s) == attribute ? stars.GetAllAddAttrValue(type, s) : 0;
}

// Stars are added only when the piece itself provides the attribute asked for. A base value of 100
// with 20 from stars gives 120, but if the piece provides another attribute the result is 0,
// whatever its stars raise.
int32_t Equipment::SlotAttribute(int32_t itemIndex, EEquipType type, EAttribute attribute) const {
  if (itemIndex <= 0) return 0;
  int32_t id = PieceEquipId(itemIndex);
  if (id == 0 || Equips().GetProvideAttribute(id) != attribute) return 0;
  return Add32(Equips().GetProvideAttributeValue(id), StrongAttr(itemIndex, type, attribute));
}

int32_t Equipment::GetEquipWeaponAttribute(EAttribute attribute) const {
  return SlotAttribute(_Data.equipWeaponIndex, EEquipType::Weapon, attribute);
}

int32_t Equipment::GetEquipHuJiaAttribute(EAttribute attribute) const {
  return SlotAttribute(_Data.equipHuJiaIndex, EEquipType::HuJia, attribute);
}

int32_t Equipment::GetEquipTotalAttribute(EAttribute attribute) const {
  return Add32(GetEquipWeaponAttribute(attribute), GetEquipHuJiaAttribute(attribute));
}

// Trinkets count by being owned, not worn, and no stars are added. Two records of the same item
// add its value twice, since the loop runs over records.
int32_t Equipment::GetQiWuAttribute(EAttribute attribute) const {
  const Currency::ItemList* list = PlayerData::GetCurrency().GetItemsWithType(EBagItemType::QiWu);
  if (!list) return 0;
  const CurrencyHelper& items = Items();
  const EquipmentHelper& equips = Equips();
  int32_t sum = 0;
  for (const auto& rec : *list) {
    if (!equips.CheckItemInEquip(rec->configId)) continue;
    int32_t id = items.GetReferEquipId(rec->configId);
    if (equips.GetProvideAttribute(id) == attribute) sum = Add32(sum, equips.GetProvideAttributeValue(id));
  }
  return sum;
}

int32_t Equipment::GetStrongerXing(int32_t itemIndex) const {
  auto it = equipItemDic.find(itemIndex);
  return it == equipItemDic.end() ? 0 : it->second->strongerXing;
}

int32_t Equipment::GetWeaponStrongAttr(int32_t itemIndex, EAttribute attribute) const {
  return StrongAttr(itemIndex, EEquipType::Weapon, attribute);
}

int32_t Equipment::GetHuJiaStrongAttr(int32_t itemIndex, EAttribute attribute) const {
  return StrongAttr(itemIndex, EEquipType::HuJia, attribute);
}

bool Equipment::IsEquipRedWeapon() const {
  int32_t itemId = Equips().GetItemId(GetEquipWeaponEquipId());
  return itemId != 0 && Items().GetItemQuality(itemId) == EQuality::Red;
}

std::string Equipment::GetHitEffectName() const { return IsEquipRedWeapon() ? "ShenQiHitEffect" : "HitEffect"; }

// Call this after equipWeaponIndex has its new value: the hook takes the weapon from it, and an
// earlier call would announce the old one.
void Equipment::OnWeaponChange() {
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).RefreshQiYongWeaponWuXue();
  DataHooks::SwitchWeapon(GetEquipWeaponEquipId());
  Raise(CV_EventType::SwitchWeapon);
  Raise(CV_EventType::FlushAttribute);
}

void Equipment::EquipWeapon(int32_t itemIndex) {
  if (itemIndex <= 0) return;
  const int32_t id = PieceEquipId(itemIndex);
  // Only a piece in the bag can be worn; anything else would leave a worn index naming nothing.
  if (id == 0) {
    engine::Log::Errorf("EquipWeapon: no piece has the index {}; nothing is worn", itemIndex);
    return;
  }
  // Power and the attributes involved are recorded before the index changes and shown after it, so
  // that the offset spans the change.
  GlobalFunc::RecordAttribute(static_cast<int>(EAttribute::Power));
  const EAttribute a = Equips().GetProvideAttribute(id);
  Record(a);
  const std::string wear = Lang("wear") + Equips().GetColorName(id, true);
  // The old piece's attribute has to be read before the index is overwritten. It is None when
  // nothing is worn or the old piece has vanished, and Record and ShowOffset skip None.
  const EAttribute c = WornProvideAttribute(_Data.equipWeaponIndex);
  // Replacing a piece that provides another attribute moves two attributes, so both get an offset.
  // With an empty slot or an equal attribute, showing the new piece's one is enough.
  if (_Data.equipWeaponIndex > 0 && c != a) {
    Tip(wear);
    Record(c);
    _Data.equipWeaponIndex = itemIndex;
    OnWeaponChange();
    Save();
    GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
    ShowOffset(a);
    ShowOffset(c);
    Raise(CV_EventType::WearEquipChange, std::to_string(id));
    PlayerData::FinishiXianzhi(XianZhiEnum::WearWeaponCnt, 1);
  } else {
    Tip(wear);
    _Data.equipWeaponIndex = itemIndex;
    OnWeaponChange();
    Raise(CV_EventType::WearEquipChange, std::to_string(id));
    PlayerData::FinishiXianzhi(XianZhiEnum::WearWeaponCnt, 1);
    Save();
    GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
    ShowOffset(a);
  }
}

// Follows the steps of EquipWeapon without OnWeaponChange, as armour changes neither the weapon
// type nor its critical level.
void Equipment::EquipHuJia(int32_t itemIndex) {
  if (itemIndex <= 0) return;
  const int32_t id = PieceEquipId(itemIndex);
  if (id == 0) {
    engine::Log::Errorf("EquipHuJia: no piece has the index {}; nothing is worn", itemIndex);
    return;
  }
  GlobalFunc::RecordAttribute(static_cast<int>(EAttribute::Power));
  const EAttribute a = Equips().GetProvideAttribute(id);
  Record(a);
  const std::string wear = Lang("wear") + Equips().GetColorName(id, true);
  const EAttribute b = WornProvideAttribute(_Data.equipHuJiaIndex);
  if (_Data.equipHuJiaIndex <= 0 || b == a) {
    Tip(wear);
    _Data.equipHuJiaIndex = itemIndex;
    Raise(CV_EventType::WearEquipChange, std::to_string(id));
    Save();
    GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
    ShowOffset(a);
    Raise(CV_EventType::FlushAttribute);
  } else {
    Tip(wear);
    Record(b);
    _Data.equipHuJiaIndex = itemIndex;
    Save();
    GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
    ShowOffset(a);
    ShowOffset(b);
    Raise(CV_EventType::WearEquipChange, std::to_string(id));
  }
}

void Equipment::EmptyWeapon() {
  if (_Data.equipWeaponIndex <= 0) return;
  // The id is fetched while the index still points at the piece; the text and the event need it,
  // and the event comes after the slot is cleared.
  const int32_t id = PieceEquipId(_Data.equipWeaponIndex);
  if (id == 0) {
    // The piece is gone: the default weapon takes over without texts.
    _Data.equipWeaponIndex = 0;
    OnWeaponChange();
    Raise(CV_EventType::WearEquipChange, "0");
    Save();
    return;
  }
  GlobalFunc::RecordAttribute(static_cast<int>(EAttribute::Power));
  const EAttribute a = Equips().GetProvideAttribute(id);
  Record(a);
  Tip(Lang("unwear") + Equips().GetColorName(id, true));
  _Data.equipWeaponIndex = 0;
  OnWeaponChange();
  Raise(CV_EventType::WearEquipChange, std::to_string(id));
  Save();
  GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
  ShowOffset(a);
}

void Equipment::TakeOffItem(int32_t itemId) {
  Currency& currency = PlayerData::GetCurrency();
  // The worn pieces' item ids; a worn index without a piece is only logged.
  auto wornItem = [&currency](int32_t index, const char* what) {
    if (index <= 0) return 0;
    const int32_t id = currency.GetItemIdWithIndex(index);
    if (id == 0) engine::Log::Errorf("The worn {} has the running index {}, which no item piece holds", what, index);
    return id;
  };
  // Matching is by item id, not by piece: with two pieces of one item in the bag, the slot empties
  // whichever of them is worn. One call empties at most one slot, and the weapon is tried first.
  const int32_t weaponId = wornItem(GetEquipWeaponIndex(), "weapon");
  const int32_t huJiaId = wornItem(GetEquipHuJiaIndex(), "armour");
  if (weaponId == itemId) EmptyWeapon();
  else if (huJiaId == itemId) EmptyHuJia();
}

void Equipment::EmptyHuJia() {
  if (_Data.equipHuJiaIndex <= 0) return;
  const int32_t id = PieceEquipId(_Data.equipHuJiaIndex);
  if (id == 0) {
    // As for a vanished weapon: the slot empties without texts.
    _Data.equipHuJiaIndex = 0;
    Raise(CV_EventType::WearEquipChange, "0");
    Save();
    Raise(CV_EventType::FlushAttribute);
    return;
  }
  // From here on the piece exists, so its name can be shown and the event carries its equipment id
  // instead of 0.
  GlobalFunc::RecordAttribute(static_cast<int>(EAttribute::Power));
  const EAttribute a = Equips().GetProvideAttribute(id);
  Record(a);
  Tip(Lang("unwear") + Equips().GetColorName(id, true));
  _Data.equipHuJiaIndex = 0;
  Raise(CV_EventType::WearEquipChange, std::to_string(id));
  Save();
  GlobalFunc::ShowAttributeOffset(static_cast<int>(EAttribute::Power));
  ShowOffset(a);
  Raise(CV_EventType::FlushAttribute);
}

// Refusals before the payment return false and cost nothing. Once the cost is paid the result is
// true whichever way the roll goes, so a caller has to compare the stars to learn the outcome.
bool Equipment::ExecuteStronger(int32_t itemIndex) {
  Currency& cur = PlayerData::GetCurrency();
  const int32_t itemId = cur.GetItemIdWithIndex(itemIndex);
  if (itemId == 0) {
    engine::Log::Errorf("ExecuteStronger: no piece has the index {}", itemIndex);
    return false;
  }
  const int32_t s = GetStrongerXing(itemIndex);
  const EQuality quality = Items().GetItemQuality(itemId);
  const auto& levels = HelperMgr::Get<EquipXingLvHelper>();
  if (levels.CheckMax(quality, s)) return false;
  const mpz_class cost = levels.GetResume(quality);
  if (!cur.CheckCnt(CurrencyEnum::YinLiang, cost)) {
    Tip(Lang("yin_liang_lack"));
    return false;
  }
  const int64_t shouYi = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::ShouYi));
  if (shouYi <= 0) {
    Tip(Lang("strong_defeat_lack_qiju"));
    return false;
  }
  cur.SubValue(CurrencyEnum::YinLiang, cost, true);

  const double S = static_cast<double>(shouYi);
  // A higher S raises the chance and more stars lower it. With S = 10 a piece without stars has 20
  // / 30, about 67 percent; at 10 stars it is 20 / (50 + 10 + 20), or 25 percent.
  const double chance = (S + 10.0) / (0.5 * static_cast<double>(s) * static_cast<double>(s) + S + 20.0);
  const double r = static_cast<double>(engine::Random::value());
  if (chance >= r) {
    auto it = equipItemDic.find(itemIndex);
    std::shared_ptr<EquipItemData> rec;
    // The first success creates the star record. It goes into both the list and the map, because
    // the list is what gets saved and the map is what the queries search.
    if (it == equipItemDic.end()) {
      rec = std::make_shared<EquipItemData>();
      rec->itemIndex = itemIndex;
      _Data.equipItems.push_back(rec);
      equipItemDic[itemIndex] = rec;
    } else {
      rec = it->second;
    }
    rec->strongerXing = s + 1;
    Raise(CV_EventType::FlushAttribute);
    Raise(CV_EventType::EquipStrong);
    std::string tip = Lang("strong_equip_success_tip");
    // Five stars in a row share one quality colour: star 5 gives 9 / 5 = 1 and star 6 gives 10 / 5
    // = 2.
    const int q = (s + 1 + 4) / 5;  // ceil((s + 1) / 5)
    GlobalFunc::FillBuilder(tip, 0, GlobalFunc::GetColor(static_cast<EQuality>(q), true));
    GlobalFunc::FillBuilder(tip, 1, std::to_string(s + 1));
    Tip(tip);
  } else {
    const int32_t d = Hall().GetShenQiEffectValueInt(EShenQiEffectType::StrongerWeaponNoFailEffRatio);
    bool isProtected = false;
    // An integer in 0..100, both ends included (the integer draw excludes its upper bound).
    if (d > 0) isProtected = engine::Random::Range(0, 101) <= d;
    // At 0 stars there is nothing to lose, so the payment is the only cost and no event is raised.
    if (s <= 0) {
      Tip(Lang("strong_defeat"));
    } else if (isProtected) {
      Tip(Lang("shenqi_effect_no_sub_xing_tip"));
    } else {
      // A positive s can only have come from a record in the map, so at() finds it here.
      equipItemDic.at(itemIndex)->strongerXing = s - 1;
      Raise(CV_EventType::FlushAttribute);
      Raise(CV_EventType::EquipStrong);
      Tip(Lang("strong_equip_defeat_tip"));
    }
  }
  Save();
  return true;
}

bool Equipment::ComputeEquipWeaponIsCritical() {
  const float ratio = CriticalRatio(GetEquipWeaponCriticalLv()) + ArtifactCriticalBonus();
  // A draw of exactly 0 would pass the comparison below, so a ratio of 0 has to be turned away
  // first.
  if (ratio <= 0) return false;
  return engine::Random::value() <= ratio;
}

bool Equipment::ComputeEquipWeaponIsPromoteCritical() {
  int32_t* field = CriticalLvField(GetEquipWeaponType());
  const int32_t level = field ? *field : 0;
  const double p = PromoteRatio(level);
  // A null field means level 0, whose promote ratio is 0, so this return also keeps the write
  // below from going through a null pointer. The test of p comes first, so a ratio of 0 uses up no
  // random draw.
  if (p <= 0 || static_cast<double>(engine::Random::value()) > p || Criticals().CheckMax(level)) return false;
  *field = level + 1;
  Raise(CV_EventType::PromoteCritical);
  std::string tip = Lang("critical_ratio_add_pz");
  GlobalFunc::FillBuilder(tip, 0, OneDecimal(CriticalShowNumber(level + 1) + ArtifactCriticalBonus() * 100.0f));
  Tip(tip);
  Save();
  return true;
}

// An index without stars has no record and nothing to move. Changing the shared record updates the
// saved list too, while the map entry has to be moved because the index is its key.
void Equipment::SyncEquipItemIndex(int32_t oldIndex, int32_t newIndex) {
  auto it = equipItemDic.find(oldIndex);
  if (it == equipItemDic.end()) return;
  std::shared_ptr<EquipItemData> rec = it->second;
  rec->itemIndex = newIndex;
  equipItemDic.erase(it);
  equipItemDic[newIndex] = rec;
  Save();
}

// Walks the tower's list, so it has to run while the tower still holds its pieces. With star
// records for 3, 7 and 9 and only 7 stored, the list shrinks to 7; a stored piece without stars is
// passed over.
void Equipment::Restart() {
  std::vector<std::shared_ptr<EquipItemData>> kept;
  const auto& tower = PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa);
  for (const auto& stored : tower.GetSavingItemList()) {
    auto it = equipItemDic.find(stored->index);
    if (it != equipItemDic.end()) kept.push_back(it->second);
  }
  _Data.equipItems = std::move(kept);
  // Until this call the map still holds the dropped records, and a later piece that got one of
  // their indexes would inherit the stars.
  RebuildStarMap();
  _Data.equipWeaponIndex = 0;
  _Data.equipHuJiaIndex = 0;
  _Data.jianCriticalLv = 1;
  _Data.qiangCriticalLv = 1;
  _Data.daoCriticalLv = 1;
  Save();
}
