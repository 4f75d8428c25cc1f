#pragma once
// The data fixture with the item tables of tests/fixtures/data/items laid over the data
// tables (items used at once, pieces of every kind and quality, the bag levels, a recipe, a
// trinket and the toast texts), in a world of that folder's assets (the tip panels) with a
// panel manager, recording the bus events and the toasts.
#include <string>
#include <vector>

#include "core/CV_EventType.h"
#include "data/Currency.h"
#include "support/Harness.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"

namespace testing_support {

class ItemsFixture : public DataFixture {
 protected:
  ItemsFixture();

  Currency& Cur() { return PlayerData::GetCurrency(); }
  // The recorded events of these types, in order, then forgets every recorded event.
  std::vector<CV_EventType> TakeEvents(const std::vector<CV_EventType>& types) { return events.Take(types); }
  // The children of the panel manager's object, by name.
  std::vector<std::string> OpenPanels();

  Harness h{HarnessOptions{FixturePath("data/items")}};
  EventRecorder events;
  ToastRecorder toasts;
};

}  // namespace testing_support
