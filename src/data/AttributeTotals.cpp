#include "data/AttributeTotals.h"

#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "core/SaturatingTruncate.h"
#include "data/Currency.h"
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
int64_t TeQuanAdd(ETeQuanType type) {
  return SaturatingTruncate<int32_t>(PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(type));
}

EWeaponType WornWeaponType() {
  int equipId = HelperMgr::Get<CanshuHelper>().GetDefaultWeaponEquipId();
  int32_t index = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponIndex();
  if (index > 0)
    if (int32_t itemId = PlayerData::GetCurrency().GetItemIdWithIndex(index))
      equipId = HelperMgr::Get<CurrencyHelper>().GetReferEquipId(itemId);
  return HelperMgr::Get<WeaponHelper>().GetWeaponTypeWithEquipId(equipId);
}
}  // namespace

int64_t AttributeTotals::WornWeaponYi() {
  switch (WornWeaponType()) {
    case EWeaponType::Jian: return GetAttributeValue(EAttribute::JianYi);
    case EWeaponType::Qiang: return GetAttributeValue(EAttribute::QiangYi);
    case EWeaponType::Dao: return GetAttributeValue(EAttribute::DaoYi);
    default: return 0;
  }
}

int64_t AttributeTotals::Power(int64_t atk, int64_t speed, int64_t neiLi, int64_t zhenQi, int64_t shenFa, int64_t yi) {
  const float A = static_cast<float>(atk), N = static_cast<float>(neiLi), Z = static_cast<float>(zhenQi);
  const float S = static_cast<float>(shenFa), Y = static_cast<float>(yi);
  float p1 = ((Y + 1000.0f) * A) / 1000.0f;
  float p2 = ((Z + 800.0f) * N) / 800.0f;
  // Speed and body art are summed as integers before the factor is formed.
  float f = (static_cast<float>(speed + shenFa) + 2100.0f) / 2100.0f;
  float power = (p1 + p2) * f + S + Y;
  return SaturatingTruncate<int64_t>(power);
}

int64_t AttributeTotals::GetAttributeValue(EAttribute attribute) {
  WuXue& arts = Arts();
  switch (attribute) {
    case EAttribute::Power: {
      int64_t atk = GetAttributeValue(EAttribute::Atk);
      int64_t speed = GetAttributeValue(EAttribute::Speed);
      int64_t neiLi = GetAttributeValue(EAttribute::NeiLi);
      int64_t zhenQi = GetAttributeValue(EAttribute::ZhenQi);
      int64_t shenFa = GetAttributeValue(EAttribute::ShenFa);
      return Power(atk, speed, neiLi, zhenQi, shenFa, WornWeaponYi());
    }
    case EAttribute::Atk: return int64_t{arts.GetQiYongWeaponWuXueAttribute(attribute)} + ShenQi(attribute);
    case EAttribute::Speed: return int64_t{arts.GetQiYongQingGongAttribute(attribute)} + ShenQi(attribute);
    case EAttribute::NeiLi: return int64_t{arts.GetQiYongNeiGongAttribute(attribute)} + ShenQi(attribute);
    case EAttribute::GenJi: return int64_t{arts.GetAllWuXueAttribute(attribute)} + ShenQi(attribute);
    case EAttribute::JianYi:
      return int64_t{arts.GetWuXueTotalAttribute(EWuXueType::Jian, attribute)} + ShenQi(attribute);
    case EAttribute::QiangYi:
      return int64_t{arts.GetWuXueTotalAttribute(EWuXueType::Qiang, attribute)} + ShenQi(attribute);
    case EAttribute::DaoYi: return int64_t{arts.GetWuXueTotalAttribute(EWuXueType::Dao, attribute)} + ShenQi(attribute);
    case EAttribute::ShenFa:
      return int64_t{arts.GetWuXueTotalAttribute(EWuXueType::QingGong, attribute)} + ShenQi(attribute);
    case EAttribute::ZhenQi:
      return int64_t{arts.GetWuXueTotalAttribute(EWuXueType::NeiGong, attribute)} + ShenQi(attribute);
    case EAttribute::ShouYi: return ShenQi(attribute) + TeQuanAdd(ETeQuanType::AttributeShouYiAdd);
    case EAttribute::FuYuan: return ShenQi(attribute) + TeQuanAdd(ETeQuanType::AttributeHaoYunAdd);
    default: return 0;
  }
}
