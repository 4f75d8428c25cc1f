#pragma once
// The data fixture with the martial-art tables of tests/fixtures/data/arts laid over the data
// tables (arts of every kind, a Red art, the quality rows, the imprint costs, three weapon
// kinds, the attribute names and the toast texts), recording the bus events and the toasts.
// Its pieces: the sword 铁剑 (Atk 10), the spear 铁枪 (QiangYi 5), the sword 神剑 (Atk close to
// the 32-bit bound), the armour 布甲 (NeiLi 8) and the trinkets 工具箱 (ShouYi 10) and 福袋
// (FuYuan 3).
#include <string>
#include <vector>

#include "core/CV_EventType.h"
#include "data/WuXue.h"
#include "support/Harness.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"

namespace testing_support {

class ArtsFixture : public DataFixture {
 protected:
  ArtsFixture();

  // Builds the registry from what is planted and runs the post-load pass.
  WuXue& Start();
  WuXue& Arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }
  // A Currency document holding this much silver.
  static std::string Silver(const std::string& amount);
  std::string SilverHeld();
  // The recorded events of these types, in order, then forgets every recorded event.
  std::vector<CV_EventType> TakeEvents(const std::vector<CV_EventType>& types) { return events.Take(types); }

  Harness h;
  EventRecorder events;
  ToastRecorder toasts;
};

}  // namespace testing_support
