#pragma once
// Advert purchase counts per id. The class has no id of its own and no place in the module
// registry: asking the registry for DataEnum::AdsCntBuy fails.
#include <cstdint>
#include <vector>

#include "data/DataRecord.h"

struct AdsCntBuyItem {
  int32_t id = 0;
  int32_t cnt = 0;
  DATA_FIELDS(AdsCntBuyItem, id, cnt)
};

struct AdsCntBuyData {
  std::vector<AdsCntBuyItem> data;
  DATA_FIELDS(AdsCntBuyData, data)
};
