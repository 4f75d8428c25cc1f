/*
 * Keeps the open flag of each feature and decides when a closed one opens. Both passes go through
 * CheckOne, which either sets the flag directly or queues a pop-up and remembers that in
 * isPushWindowsDic. OpenSystem is the other way to set a flag, and it also saves and raises the
 * event. Feature ids start at 1 while the flag list starts at 0, so each access subtracts one.
 */
#include "data/SystemOpen.h"

#include <algorithm>

#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "config/SystemHelper.h"
#include "core/EventManager.h"
#include "core/WindowsManager.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"

std::string SystemOpen::InitData() {
  isPushWindowsDic.clear();
  checkObjDic.clear();
  _data.data.assign(static_cast<size_t>(HelperMgr::Get<SystemHelper>().GetLen()), false);
  return data_record::Write(_data);
}

void SystemOpen::AfterLoad() {
  // Features the table gained since the document was written join closed.
  const size_t n = static_cast<size_t>(HelperMgr::Get<SystemHelper>().GetLen());
  // The list only grows: 10 stored flags and a table of 12 add ids 11 and 12 as closed, while a
  // longer list keeps its surplus flags.
  if (_data.data.size() < n) _data.data.resize(n, false);
}

bool SystemOpen::IsOpen(ESystemType systemType) const {
  const int id = static_cast<int>(systemType);
  // With 12 flags, id 12 reads index 11, and ids 0 and 13 answer true.
  if (id < 1 || static_cast<size_t>(id - 1) >= _data.data.size()) return true;
  return _data.data[static_cast<size_t>(id - 1)];
}

void SystemOpen::CheckOne(int id) {
  const ESystemType type = static_cast<ESystemType>(id);
  const SystemHelper& table = HelperMgr::Get<SystemHelper>();
  // IsOpen also answers true for an id outside the list, so this return protects the unchecked
  // index below. The tag test keeps repeated passes from queuing the same pop-up twice.
  if (IsOpen(type) || !table.IsOpen(id) || IsPushWindows(type)) return;
  if (table.IsShowWindows(id)) {
    PushWindowsTag(type);
    WindowsManager::Instance().PushMission(EWinMissionType::SystemOpen, "UISystemOpenPanel", std::to_string(id),
                                           EWinMissionPriority::MaxSuper);
  } else {
    // Neither saved nor announced here: the calling pass saves once after its loop, and no
    // SystemOpenUpDone is raised on this path.
    _data.data[static_cast<size_t>(id - 1)] = true;
  }
}

void SystemOpen::CheckAllSystemOpen() {
  for (size_t i = 0; i < _data.data.size(); ++i) CheckOne(static_cast<int>(i + 1));
  Save();
}

void SystemOpen::XianzhiCallCheck(XianZhiEnum xianzhiEn) {
  const SystemHelper& table = HelperMgr::Get<SystemHelper>();
  // Features the stored list holds beyond the table have no row to test.
  const size_t rows = std::min(_data.data.size(), static_cast<size_t>(table.GetLen()));
  for (size_t i = 0; i < rows; ++i) {
    const int id = static_cast<int>(i + 1);
    if (table.GetXianZhiId(id) == static_cast<int>(xianzhiEn)) CheckOne(id);
  }
  Save();
}

bool SystemOpen::IsPushWindows(ESystemType type) const {
  auto it = isPushWindowsDic.find(static_cast<int>(type));
  return it != isPushWindowsDic.end() && it->second;
}

void SystemOpen::ForgetQueuedClosed() {
  for (auto it = isPushWindowsDic.begin(); it != isPushWindowsDic.end();) {
    // erase returns the following iterator, which keeps the loop valid. Tags of features already
    // open stay.
    if (!IsOpen(static_cast<ESystemType>(it->first))) it = isPushWindowsDic.erase(it);
    else ++it;
  }
}

void SystemOpen::OpenSystem(ESystemType type) {
  const int id = static_cast<int>(type);
  if (id < 1 || static_cast<size_t>(id - 1) >= _data.data.size()) return;
  _data.data[static_cast<size_t>(id - 1)] = true;
  Save();
  // Raised after the flag is set, so a listener that asks IsOpen gets true.
  EventManager::Instance().EventTrigger(CV_EventType::SystemOpenUpDone, std::to_string(id));
}

void SystemOpen::InputCheckObj(ESystemType type, engine::GameObject* obj) {
  auto it = checkObjDic.find(static_cast<int>(type));
  if (it != checkObjDic.end() && it->second.IsLive()) return;
  checkObjDic[static_cast<int>(type)] = engine::Ref<engine::GameObject>(obj);
}

engine::GameObject* SystemOpen::GetIconObj(ESystemType type) const {
  auto it = checkObjDic.find(static_cast<int>(type));
  return it != checkObjDic.end() && it->second.IsLive() ? it->second.get() : nullptr;
}

void SystemOpen::CtorLastCheck() {
  const Level& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
  ZhenWuDian& hall = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  // The IsOpen test makes the hall's PassLevel run once: OpenSystem stores the flag, and later
  // starts skip the block.
  if (HelperMgr::Get<LevelHelper>().CheckCurLvIsMax(level.GetCurLevel()) && !IsOpen(ESystemType::ZhenWuDian)) {
    OpenSystem(ESystemType::ZhenWuDian);
    hall.PassLevel();
  }
  if (hall.GetPassLvCnt() > 0) OpenSystem(ESystemType::ShiLiRank);
}
