/*
 * Delivers events synchronously over copy-on-write listener chains. EventTrigger holds a second
 * shared pointer to the chain while it runs, and Writable reads the use count to tell whether a
 * change must go to a fresh copy. Listeners of destroyed targets are skipped during delivery and
 * erased afterwards by DropGone.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <exception>

#include "engine/platform/Log.h"

EventManager* EventManager::_instance = nullptr;

EventManager& EventManager::Instance() {
  if (!_instance) _instance = new EventManager();
  return *_instance;
}

void EventManager::ResetInstance() {
  delete _instance;
  _instance = nullptr;
}

std::vector<EventAction>& EventManager::Writable(std::shared_ptr<Chain>& chain) {
  // A count above 1 means a delivery is running over this chain; the copy replaces it in eventDic
  // while that delivery keeps the old one.
  if (chain.use_count() > 1) chain = std::make_shared<Chain>(*chain);
  return *chain;
}

void EventManager::AddEventListener(CV_EventType eventName, EventAction action) {
  if (action.empty()) {
    engine::Log::Debug("AddEventListener: an empty listener for " + CV_EventTypeName(eventName) + " is ignored");
    return;
  }
  auto& chain = eventDic[eventName];
  if (!chain) chain = std::make_shared<Chain>();
  Writable(chain).push_back(std::move(action));
}

void EventManager::RemoveEventListener(CV_EventType eventName, const EventAction& action) {
  if (action.empty()) {
    engine::Log::Debug("RemoveEventListener: an empty listener for " + CV_EventTypeName(eventName) + " is ignored");
    return;
  }
  auto it = eventDic.find(eventName);
  if (it == eventDic.end() || !it->second) return;
  const Chain& chain = *it->second;
  // A listener of a destroyed target is skipped: a new object may have taken its address.
  auto found = std::find_if(chain.rbegin(), chain.rend(),
                            [&](const EventAction& l) { return !l.TargetGone() && l.SameListener(action); });
  if (found == chain.rend()) return;
  // Kept as an index because Writable may swap in a copy, for which the iterator would be invalid.
  // With 5 listeners and a match one step from the end, 5 - 1 - 1 gives index 3.
  auto index = chain.size() - 1 - static_cast<size_t>(found - chain.rbegin());
  Chain& w = Writable(it->second);
  w.erase(w.begin() + static_cast<std::ptrdiff_t>(index));
}

void EventManager::EventTrigger(CV_EventType eventName, const std::string& info, const std::string& info2,
                                const std::string& info3) {
  auto it = eventDic.find(eventName);
  if (it == eventDic.end() || !it->second || it->second->empty()) return;
  std::shared_ptr<const Chain> snapshot = it->second;
  bool sawGone = false;
  for (const EventAction& listener : *snapshot) {
    // Tested right before each call, so a target destroyed by an earlier listener of this same
    // delivery is skipped too.
    if (listener.TargetGone()) {
      sawGone = true;
      continue;
    }
    try {
      listener(info, info2, info3);
    } catch (...) {
      std::string message = "unknown exception";
      try {
        // Rethrown only to read the message; anything not derived from std::exception keeps the
        // default text.
        throw;
      } catch (const std::exception& e) {
        message = e.what();
      } catch (...) {
      }
      engine::Log::Error("eventName:" + CV_EventTypeName(eventName) + " " + info + " " + info2);
      engine::Log::Error("EventTrigger -----" + message);
      break;
    }
  }
  // Must be released before DropGone, which would otherwise count this delivery's own share and
  // leave the chain alone.
  snapshot.reset();
  if (sawGone) DropGone(eventName);
}

void EventManager::DropGone(CV_EventType eventName) {
  auto it = eventDic.find(eventName);
  // While an outer delivery still runs over this chain it is left alone; a later one drops them.
  if (it == eventDic.end() || !it->second || it->second.use_count() > 1) return;
  std::erase_if(*it->second, [](const EventAction& l) { return l.TargetGone(); });
}

size_t EventManager::ListenerCount(CV_EventType eventName) const {
  auto it = eventDic.find(eventName);
  return it == eventDic.end() || !it->second ? 0 : it->second->size();
}
