/*
 * Subscribes to the shared event bus for its whole life and keeps what it hears, so a test can ask
 * which events fired. The constructor lists the event numbers in types_ and registers one listener
 * for each. What is heard is appended to events_, which Count reads and Take drains. The
 * destructor walks the same types_ to unsubscribe.
 */
#include "support/core/EventRecorder.h"

#include <algorithm>

#include "core/EventManager.h"

namespace testing_support {
namespace {
// The destructor does not reuse the registered action but builds an equivalent one here, bound to
// the same recorder.
EventAction Listener(EventRecorder* self, CV_EventType type,
                     void (*hear)(EventRecorder*, CV_EventType, const std::string&, const std::string&,
                                  const std::string&)) {
  return EventAction::Bind(self, [self, type, hear](const std::string& a, const std::string& b, const std::string& c) {
    hear(self, type, a, b, c);
  });
}
}  // namespace

EventRecorder::EventRecorder() {
  // Every number of the bus: 0-32 and 100-147.
  for (int i = 0; i <= 32; ++i) types_.push_back(static_cast<CV_EventType>(i));
  // 33 + 48 makes 81 listeners; the numbers 33 to 99 are left out.
  for (int i = 100; i <= 147; ++i) types_.push_back(static_cast<CV_EventType>(i));
  for (CV_EventType t : types_)
    EventManager::Instance().AddEventListener(
        t, Listener(this, t, [](EventRecorder* r, CV_EventType type, const std::string& a, const std::string& b,
                                const std::string& c) { r->Hear(type, a, b, c); }));
}

EventRecorder::~EventRecorder() {
  for (CV_EventType t : types_)
    EventManager::Instance().RemoveEventListener(
        t, Listener(this, t, [](EventRecorder* r, CV_EventType type, const std::string& a, const std::string& b,
                                const std::string& c) { r->Hear(type, a, b, c); }));
}

void EventRecorder::Hear(CV_EventType type, const std::string& a, const std::string& b, const std::string& c) {
  events_.push_back({type, a, b, c});
}

size_t EventRecorder::Count(CV_EventType type) const {
  return static_cast<size_t>(
      std::count_if(events_.begin(), events_.end(), [type](const Event& e) { return e.type == type; }));
}

// With A, B, A recorded, asking for A returns A, A, and B is lost too.
std::vector<CV_EventType> EventRecorder::Take(const std::vector<CV_EventType>& types) {
  std::vector<CV_EventType> out;
  for (const auto& e : events_)
    if (std::find(types.begin(), types.end(), e.type) != types.end()) out.push_back(e.type);
  events_.clear();
  return out;
}

}  // namespace testing_support
