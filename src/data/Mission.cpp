/*
 * Follows the main-line mission chain and counts kills per enemy id. A kill record sits both in
 * the saved list and in defeatProgressDic, so a count raised through the index is also the one
 * written out. Moving on clears the target value; at the end of the chain the mission id stays and
 * isAllFinish is set instead.
 */
#include "data/Mission.h"

#include <limits>

#include "config/HelperMgr.h"
#include "config/MissionHelper.h"
#include "core/PlatformMgr.h"
#include "data/DataHooks.h"

std::string Mission::InitData() {
  // The chain starts at the table's first mission (the record's own default is 1).
  _Data = MissionData{};
  const MissionHelper& missions = HelperMgr::Get<MissionHelper>();
  _Data.curMissionId = missions.RowCount() == 0 ? 1 : missions.GetFirstMissionId();
  defeatProgressDic.clear();
  return data_record::Write(_Data);
}

void Mission::AfterLoad() {
  defeatProgressDic.clear();
  // Should two records share an enemy id, the later one is the one found and counted up.
  for (const auto& rec : _Data.defeatProgress) defeatProgressDic[rec->enemyId] = rec;
}

int32_t Mission::GetDefeatValue(int32_t enemyId) const {
  auto it = defeatProgressDic.find(enemyId);
  return it == defeatProgressDic.end() ? 0 : it->second->progress;
}

bool Mission::CheckRed(const std::string& type) {
  (void)type;
  if (!DataHooks::IsMissionBarPresent()) return false;
  if (CheckMissionDone()) return false;
  return DataHooks::CheckCurMissionCondition();
}

void Mission::SetTarValue(int32_t value) {
  _Data.curMissionTarValue = value;
  Save();
}

void Mission::AddDefeatValue(int32_t enemyId) {
  // For a new enemy id this inserts a null pointer, which the next step replaces with a record
  // entered in both containers.
  auto& rec = defeatProgressDic[enemyId];
  if (!rec) {
    rec = std::make_shared<DefeatEnemyProgressData>();
    rec->enemyId = enemyId;
    _Data.defeatProgress.push_back(rec);
  }
  // A counter at the 32-bit top stays there.
  if (rec->progress < std::numeric_limits<int32_t>::max()) ++rec->progress;
  Save();
}

bool Mission::CheckMissionDone() {
  if (_Data.isAllFinish && HelperMgr::Get<MissionHelper>().CheckMax(_Data.curMissionId)) return true;
  // Changes the record only in memory; the next Save stores it.
  _Data.isAllFinish = false;
  return false;
}

void Mission::NextMission() {
  // Taken before the id moves on, so both reports name the mission just finished.
  const std::string id = std::to_string(_Data.curMissionId);
  PlatformMgr& platform = PlatformMgr::Instance();
  platform.EventRecord("main_mission_" + id);
  platform._CurSDKBass->GuanqiaPoint(id, 1, 0);
  const int next = HelperMgr::Get<MissionHelper>().GetNextMissionId(_Data.curMissionId);
  if (next <= 0) _Data.isAllFinish = true;
  else _Data.curMissionId = next;
  _Data.curMissionTarValue = 0;
  Save();
}

void Mission::SetAllFinishState(bool isAllFinish) {
  _Data.isAllFinish = isAllFinish;
  Save();
}
