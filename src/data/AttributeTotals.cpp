/*
 * Builds one attribute total from the modules' present state, keeping no result between calls.
 * Most attributes add a martial-art value, the equipment's share and the artifact bonus; two use
 * trinkets and a privilege bonus instead. Power first asks GetAttributeValue for five of these
 * totals and then passes them to the formula. Each part is limited to 32 bits and the parts are
 * then summed in 64 bits, so the totals cannot overflow.
 */
#include "data/AttributeTotals.h"

#include <algorithm>
#include <limits>

#include "core/SaturatingTruncate.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"

namespace {
WuXue& Arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }

// The artifact bonus, truncated towards zero.
int64_t ShenQi(EAttribute a) {
  return SaturatingTruncate<int32_t>(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiAttributeAdd(a));
}
// The privilege bonus, with its fraction dropped before it joins the integer sum.
int64_t TeQuanAdd(ETeQuanType type) {
  return SaturatingTruncate<int32_t>(PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(type));
}

Equipment& Equip() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }

// A martial-art value plus the equipment's share E(a), added as 32-bit integers: stops at
// the 32-bit bounds instead of wrapping.
int64_t Add32(int32_t art, int32_t equip) {
  // One operand is widened before the addition, so 2,000,000,000 + 2,000,000,000 makes
  // 4,000,000,000 and is then cut to 2,147,483,647.
  return std::clamp<int64_t>(int64_t{art} + equip, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
}
// The trinkets' value plus E(a), as for the arts.
int64_t TrinketsAndEquip(EAttribute a) { return Add32(Equip().GetQiWuAttribute(a), Equip().GetEquipTotalAttribute(a)); }
}  // namespace

// Example: atk 1000, speed 1000, neiLi 800, zhenQi 800, shenFa 1100 and yi 1000 give p1 = 2000, p2
// = 1600 and f = 4200 / 2100 = 2, so the result is 3600 x 2 + 1100 + 1000 = 9300.
int64_t AttributeTotals::Power(int64_t atk, int64_t speed, int64_t neiLi, int64_t zhenQi, int64_t shenFa, int64_t yi) {
  const float A = static_cast<float>(atk), N = static_cast<float>(neiLi), Z = static_cast<float>(zhenQi);
  const float S = static_cast<float>(shenFa), Y = static_cast<float>(yi);
  // Each step rounds to single precision, so regrouping the terms can change the last digits of a
  // large result.
  float p1 = ((Y + 1000.0f) * A) / 1000.0f;
  float p2 = ((Z + 800.0f) * N) / 800.0f;
  // Speed and body art are summed as integers before the factor is formed.
  float f = (static_cast<float>(speed + shenFa) + 2100.0f) / 2100.0f;
  float power = (p1 + p2) * f + S + Y;
  return SaturatingTruncate<int64_t>(power);
}

int64_t AttributeTotals::GetAttributeValue(EAttribute attribute) {
  WuXue& arts = Arts();
  // The martial-art value with the equipment's share and the artifact bonus.
  auto Art = [](int32_t art, EAttribute a) { return Add32(art, Equip().GetEquipTotalAttribute(a)) + ShenQi(a); };
  switch (attribute) {
    case EAttribute::Power: {
      // The recursion is one level deep, because none of these five attributes asks for Power.
      int64_t atk = GetAttributeValue(EAttribute::Atk);
      int64_t speed = GetAttributeValue(EAttribute::Speed);
      int64_t neiLi = GetAttributeValue(EAttribute::NeiLi);
      int64_t zhenQi = GetAttributeValue(EAttribute::ZhenQi);
      int64_t shenFa = GetAttributeValue(EAttribute::ShenFa);
      // The last input comes straight from the equipment; the JianYi, QiangYi and DaoYi totals are
      // not read here.
      return Power(atk, speed, neiLi, zhenQi, shenFa, Equip().GetEquipWeaponYi());
    }
    // The cases up to ZhenQi differ only in which martial-art query supplies the first value. The
    // same attribute must be passed twice, once for that query and once for the equipment and
    // artifact shares.
    case EAttribute::Atk: return Art(arts.GetQiYongWeaponWuXueAttribute(attribute), attribute);
    case EAttribute::Speed: return Art(arts.GetQiYongQingGongAttribute(attribute), attribute);
    case EAttribute::NeiLi: return Art(arts.GetQiYongNeiGongAttribute(attribute), attribute);
    case EAttribute::GenJi: return Art(arts.GetAllWuXueAttribute(attribute), attribute);
    case EAttribute::JianYi: return Art(arts.GetWuXueTotalAttribute(EWuXueType::Jian, attribute), attribute);
    case EAttribute::QiangYi: return Art(arts.GetWuXueTotalAttribute(EWuXueType::Qiang, attribute), attribute);
    case EAttribute::DaoYi: return Art(arts.GetWuXueTotalAttribute(EWuXueType::Dao, attribute), attribute);
    case EAttribute::ShenFa: return Art(arts.GetWuXueTotalAttribute(EWuXueType::QingGong, attribute), attribute);
    case EAttribute::ZhenQi: return Art(arts.GetWuXueTotalAttribute(EWuXueType::NeiGong, attribute), attribute);
    // No martial art contributes to these two. Only the trinket and equipment sum is held to 32
    // bits; the artifact and privilege bonuses are added on top in 64 bits.
    case EAttribute::ShouYi:
      return TrinketsAndEquip(attribute) + ShenQi(attribute) + TeQuanAdd(ETeQuanType::AttributeShouYiAdd);
    case EAttribute::FuYuan:
      return TrinketsAndEquip(attribute) + ShenQi(attribute) + TeQuanAdd(ETeQuanType::AttributeHaoYunAdd);
    default: return 0;
  }
}
