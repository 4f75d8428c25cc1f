#pragma once
// The pop-up queue: panels that appear by themselves, one at a time and never over another
// panel (above all the announcement of a newly unlocked feature). Three first-in-first-out
// queues by priority; a poll opens the head of the most important non-empty one while no
// panel is open. A plain object created on first use; lives for the process.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

class UIOpenPanelMgr;

enum class EWinMissionType { None = 0, SystemOpen = 1, Qitiandenglu = 2, OfflineGet = 3 };
enum class EWinMissionPriority { Normal = 0, Super = 1, MaxSuper = 2 };

class WindowsManager {
 public:
  struct WindowMission {
    EWinMissionType WinMissonType = EWinMissionType::None;
    std::string PanelName;
    std::string exValue;
  };

  static WindowsManager& Instance();
  // Drops the queue (tests); the next Instance() builds an empty one.
  static void ResetInstance();

  std::vector<WindowMission> windowNormalMissions;
  std::vector<WindowMission> windowSuperMissions;
  std::vector<WindowMission> windowMaxSuperMissions;

  // Empties the queues, lets the feature-unlock module queue its pending pop-ups and polls.
  void Init();
  // Appends to the queue of `priority`; an unknown priority is ignored. Does not poll.
  void PushMission(EWinMissionType winMissionType, const std::string& PanelName, const std::string& exValue,
                   EWinMissionPriority priority);
  // Opens at most one queued pop-up, and only while no panel is open or opening.
  void CheckMission();

  // A pop-up this queue started that has not arrived (or failed) yet.
  bool IsOpening() const;

 private:
  WindowsManager() = default;
  std::vector<WindowMission>* QueueOf(EWinMissionPriority priority);

  // The panel load runs over several frames; until it answers, the panel counts as open so a
  // second poll cannot start another pop-up. `opening` belongs to one panel manager: a new
  // main scene's manager never answers for the old one's load.
  struct Opening {
    uint64_t serial = 0;
    engine::Ref<UIOpenPanelMgr> manager;
  };
  std::unique_ptr<Opening> opening_;
  uint64_t nextSerial_ = 1;
};
