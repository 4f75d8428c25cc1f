#pragma once
// Records every bus event while it lives: the event's name and its three texts.
#include <string>
#include <vector>

#include "core/CV_EventType.h"

namespace testing_support {

class EventRecorder {
 public:
  struct Event {
    CV_EventType type;
    std::string info, info2, info3;
  };
  EventRecorder();
  ~EventRecorder();
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  const std::vector<Event>& events() const { return events_; }
  size_t Count(CV_EventType type) const;
  void Clear() { events_.clear(); }
  // The recorded events of these types, in order, then forgets every recorded event.
  std::vector<CV_EventType> Take(const std::vector<CV_EventType>& types);

 private:
  void Hear(CV_EventType type, const std::string& a, const std::string& b, const std::string& c);
  std::vector<CV_EventType> types_;
  std::vector<Event> events_;
};

}  // namespace testing_support
