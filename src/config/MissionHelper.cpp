/*
 * Serves missions by mission_id and follows their chain. BuildIndexes maps mission_id to row
 * position in dic, and Row resolves an id through it for the field getters. The chain runs on the
 * id column instead, which must count the rows from 1 for the next step to land correctly.
 */
#include "config/MissionHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/mission_cf.json";
}

std::string MissionHelper::GetJsonPath() const { return kKey; }

void MissionHelper::BuildIndexes() {
  dic.clear();
  BuildKeyedIndex(dic, config.root, &MissionConfig::mission_id);
}

const MissionConfig& MissionHelper::Row(int id) const { return RowByKey(config.root, dic, id, kKey); }

// Takes the first row in the file, not the lowest mission_id.
int MissionHelper::GetFirstMissionId() const { return RowByIndex(config.root, 0, kKey).mission_id; }

int MissionHelper::GetNextMissionId(int id) const {
  // The chain follows the id column: the mission after chain position n is the row at index n.
  int n = Row(id).id;
  // With 20 rows, id 19 reads index 19, the last row; id 20 is not below 20 and ends the chain.
  if (n >= static_cast<int>(config.root.size())) return -1;
  return RowByIndex(config.root, n, kKey).mission_id;
}

// Uses the lookup that yields null instead of an error, so an unknown mission also counts as the
// end of the chain.
bool MissionHelper::CheckMax(int id) const {
  const MissionConfig* r = FindRowByKey(config.root, dic, id);
  return !r || r->id >= static_cast<int>(config.root.size());
}

int MissionHelper::GetIdWithMissionId(int id) const { return Row(id).id; }
std::string MissionHelper::GetDescById(int id) const { return HelperMgr::GetAutoLang(Row(id).desc); }
EMissionType MissionHelper::GetMissionTypeById(int id) const { return Row(id).type; }
EMissionComputeType MissionHelper::GetComputeTypeById(int id) const { return Row(id).compute_type; }
int MissionHelper::GetTypeArg(int id) const { return Row(id).type_arg; }
int MissionHelper::GetNeedValue(int id) const { return Row(id).need_value; }
int MissionHelper::GetRewardItem(int id) const { return Row(id).reward_item; }
int MissionHelper::GetRewardItemCnt(int id) const { return Row(id).reward_item_cnt; }
int MissionHelper::GetUnlockSystemId(int id) const { return Row(id).unlock_fangshi; }
int MissionHelper::GetBindLv(int id) const { return Row(id).bind_lv; }
