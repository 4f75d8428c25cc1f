#pragma once
// The last day of the invitation feature: from this date of the game clock on it is hidden.
#include "core/DateTime.h"
#include "core/PlatformMgr.h"

namespace yao_qing {

struct CutOffDate {
  int year, month, day;
};
inline constexpr CutOffDate kHiddenFrom{2026, 4, 1};

// Whether today's date of the game clock lies before the cut-off.
inline bool BeforeCutOff() {
  const DateTime now = PlatformMgr::NowTime();
  return now.Date() < DateTime(kHiddenFrom.year, kHiddenFrom.month, kHiddenFrom.day);
}

}  // namespace yao_qing
