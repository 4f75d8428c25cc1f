#include "data/Mission.h"

#include "config/HelperMgr.h"
#include "config/MissionHelper.h"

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
  for (const auto& rec : _Data.defeatProgress) defeatProgressDic[rec->enemyId] = rec;
}

int32_t Mission::GetDefeatValue(int32_t enemyId) const {
  auto it = defeatProgressDic.find(enemyId);
  return it == defeatProgressDic.end() ? 0 : it->second->progress;
}
