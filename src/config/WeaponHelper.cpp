/*
 * Looks weapons up by equipment id and picks a random one for a wanted type and quality.
 * BuildIndexes prepares both routes: equipDic leads from an equipment id to its row, typeDic from
 * a type to its row positions. The random pick also needs the parameter, equipment and currency
 * tables to be available through HelperMgr.
 */
#include "config/WeaponHelper.h"

#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"
#include "engine/platform/Random.h"

namespace {
constexpr const char* kKey = "Config/weapon_cf.json";
}

std::string WeaponHelper::GetJsonPath() const { return kKey; }

void WeaponHelper::BuildIndexes() {
  equipDic.clear();
  typeDic.clear();
  BuildKeyedIndex(equipDic, config.root, &WeaponConfig::equipment_id);
  BuildGroupedIndex(typeDic, config.root, &WeaponConfig::type);
}

std::string WeaponHelper::GetSpinePath(int equipId) const {
  return RowByKey(config.root, equipDic, equipId, kKey).weapon_spine;
}

std::string WeaponHelper::GetSpineSkinName(int equipId) const {
  return RowByKey(config.root, equipDic, equipId, kKey).weapon_skin;
}

EWeaponType WeaponHelper::GetWeaponTypeWithEquipId(int equipId) const {
  const WeaponConfig* r = FindRowByKey(config.root, equipDic, equipId);
  // Unlike the spine getters, an unknown id is accepted here and counts as Dao.
  return r ? r->type : EWeaponType::Dao;
}

std::string WeaponHelper::GetHitSoundWithEquipId(int equipId) const {
  const WeaponConfig* r = FindRowByKey(config.root, equipDic, equipId);
  if (!r) return "";
  std::string sb = r->hit_sound_name;
  // The upper bound is left out, so the name "hit" becomes "hit1.wav" or "hit2.wav".
  sb += std::to_string(engine::Random::Range(1, 3));
  sb += ".wav";
  return sb;
}

int WeaponHelper::RandEquipIdWithWeaponType(EWeaponType type, EQuality quality) const {
  const std::vector<int>* rows = FindGroup(typeDic, type);
  // No weapon of the kind at all: the opponent fights with the default weapon.
  if (!rows || rows->empty()) return HelperMgr::Get<CanshuHelper>().GetDefaultWeaponEquipId();
  const auto& equipment = HelperMgr::Get<EquipmentHelper>();
  const auto& currency = HelperMgr::Get<CurrencyHelper>();
  std::vector<int> kept;
  for (int p : *rows) {
    int equipId = config.root[static_cast<size_t>(p)].equipment_id;
    // A weapon row has no quality of its own; it is that of the item behind the equipment. kept
    // holds row positions, not equipment ids.
    if (currency.GetItemQuality(equipment.GetItemId(equipId)) == quality) kept.push_back(p);
  }
  // No weapon of the kind at that quality: any weapon of the kind will do.
  if (kept.empty()) kept = *rows;
  // kept cannot be empty here. With kept = {5, 9} the pick is 0 or 1, and 1 leads to row position
  // 9.
  int pick = engine::Random::Range(0, static_cast<int>(kept.size()));
  return config.root[static_cast<size_t>(kept[static_cast<size_t>(pick)])].equipment_id;
}
