/*
 * Finds which attribute an equipment type's star bands raise and how much they add in total. Both
 * answers walk the type's rows in file order, so its bands must be stored from low to high.
 */
#include "config/EquipXingAdditiveHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/equip_xing_additive_cf.json";
}

std::string EquipXingAdditiveHelper::GetJsonPath() const { return kKey; }

void EquipXingAdditiveHelper::BuildIndexes() {
  dic.clear();
  BuildGroupedIndex(dic, config.root, &EquipXingAdditiveConfig::equip_type);
}

EAttribute EquipXingAdditiveHelper::GetAddAttr(EEquipType type, int xing) const {
  const std::vector<int>* bands = FindGroup(dic, type);
  if (!bands) return EAttribute::Atk;
  auto pos = BandScan(config.root, *bands, xing, &EquipXingAdditiveConfig::xing_up_limit);
  return config.root[*pos].add_attr;
}

int EquipXingAdditiveHelper::GetAllAddAttrValue(EEquipType type, int xing) const {
  const std::vector<int>* bands = FindGroup(dic, type);
  if (!bands) return 0;
  int sum = 0;
  for (int p : *bands) {
    const auto& band = config.root[static_cast<size_t>(p)];
    if (xing < band.xing_up_limit) {
      // With bands 1-5 adding 2 and 6-10 adding 3, 7 stars give 2 * 5 + 3 * 2 = 16. At exactly 5
      // stars the second band adds 3 * 0. Stars above the last band add nothing more.
      sum += band.add_value * (xing - band.xing_down_limit + 1);
      break;
    }
    sum += band.add_value * (band.xing_up_limit - band.xing_down_limit + 1);
  }
  return sum;
}
