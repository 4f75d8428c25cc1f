#pragma once
// The share counter's record. The module is not registered: asking the registry for
// DataEnum::Share fails.
#include <cstdint>
#include <vector>

#include "data/DataRecord.h"

struct ShareData {
  int32_t Cnt = 0;
  bool isNewDay = false;
  std::vector<bool> awardList;
  DATA_FIELDS(ShareData, Cnt, isNewDay, awardList)
};
