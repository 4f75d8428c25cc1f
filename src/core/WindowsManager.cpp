/*
 * Each poll hands at most one queued request to the panel manager and holds opening_ as a marker
 * until that load reports success or failure. PushMission only stores a request, so it waits for
 * the next CheckMission; Init ends with one. Reports are matched by serial number, so one from an
 * abandoned load does not clear the marker of a later load.
 */
#include "core/WindowsManager.h"

#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "engine/platform/Log.h"

namespace {
std::unique_ptr<WindowsManager>& Slot() {
  static std::unique_ptr<WindowsManager> instance;
  return instance;
}
}  // namespace

WindowsManager& WindowsManager::Instance() {
  auto& s = Slot();
  if (!s) s.reset(new WindowsManager());
  return *s;
}

void WindowsManager::ResetInstance() { Slot().reset(); }

void WindowsManager::Init() {
  windowNormalMissions.clear();
  windowSuperMissions.clear();
  windowMaxSuperMissions.clear();
  // A load begun for the main scene before this start answers to a manager that is gone.
  opening_.reset();
  // Has to come after the clearing, which would wipe the pop-ups queued by this call.
  GameHooks::CheckAllSystemOpen();
  CheckMission();
}

std::vector<WindowsManager::WindowMission>* WindowsManager::QueueOf(EWinMissionPriority priority) {
  switch (priority) {
    case EWinMissionPriority::Normal: return &windowNormalMissions;
    case EWinMissionPriority::Super: return &windowSuperMissions;
    case EWinMissionPriority::MaxSuper: return &windowMaxSuperMissions;
  }
  return nullptr;
}

void WindowsManager::PushMission(EWinMissionType winMissionType, const std::string& PanelName,
                                 const std::string& exValue, EWinMissionPriority priority) {
  auto* queue = QueueOf(priority);
  if (!queue) return;
  queue->push_back(WindowMission{winMissionType, PanelName, exValue});
}

bool WindowsManager::IsOpening() const {
  // A manager that went away with its scene never answers: its load no longer counts.
  return opening_ && opening_->manager;
}

void WindowsManager::CheckMission() {
  if (GlobalFunc::IsWindowShow() || IsOpening()) return;
  // A marker still present here belongs to a manager that is gone, so it is dropped and stops
  // counting.
  opening_.reset();
  std::vector<WindowMission>* queue = nullptr;
  // The order of this list is the priority: with one Normal and one Super request waiting, the
  // Super one is taken and the Normal one stays for a later poll.
  for (auto* q : {&windowMaxSuperMissions, &windowSuperMissions, &windowNormalMissions})
    if (!q->empty()) {
      queue = q;
      break;
    }
  if (!queue) return;
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  // Nothing has been removed yet, so without a panel manager the request keeps its place.
  if (!mgr) return;
  // A copy, because the erase destroys the element in the queue.
  WindowMission head = queue->front();
  // Removed before the panel has loaded: a request whose panel cannot open is lost.
  queue->erase(queue->begin());

  const uint64_t serial = nextSerial_++;
  // Set before the load is requested, so that a report arriving during the call already finds its
  // marker.
  opening_ = std::make_unique<Opening>();
  opening_->serial = serial;
  opening_->manager = mgr;
  auto settle = [serial] {
    auto& self = Instance();
    if (self.opening_ && self.opening_->serial == serial) self.opening_.reset();
  };
  const std::string exValue = head.exValue;
  mgr->OpenPanelReported(
      head.PanelName,
      [settle, exValue](engine::GameObject* panel) {
        settle();
        WidgetHooks::AttachExValue(panel, exValue);
      },
      [settle, name = head.PanelName] {
        settle();
        engine::Log::Debug("WindowsManager: the pop-up \"" + name + "\" did not open");
      });
}
