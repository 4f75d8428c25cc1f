#pragma once
// The hero's attribute totals and Power, computed on every call from the modules that
// contribute (martial arts, equipment and trinkets, artifacts, privileges). Core reads them through
// GlobalFunc::GetAttributeValue, which this layer's hook answers.
#include <cstdint>

#include "config/ConfigEnums.h"

class AttributeTotals {
 public:
  // The current total of one attribute; Power is the combat-power formula; None,
  // CriticalRatio and any other number answer 0.
  static int64_t GetAttributeValue(EAttribute attribute);

  // The combat-power formula over the totals, in single precision in its own order:
  // ((Y + 1000) A / 1000 + (Z + 800) N / 800) x ((V + S) + 2100) / 2100 + S + Y.
  static int64_t Power(int64_t atk, int64_t speed, int64_t neiLi, int64_t zhenQi, int64_t shenFa, int64_t yi);
};
