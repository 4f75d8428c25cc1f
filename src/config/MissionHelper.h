#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

// From when a mission's progress counts.
enum class EMissionComputeType : int { None = 0, FromGameStart = 1, FromMissionStart = 2 };

struct MissionConfig {
  int id = 0;
  int mission_id = 0;
  EMissionType type{};
  int type_arg = 0;
  std::string desc;
  int need_value = 0;
  EMissionComputeType compute_type{};
  int reward_item = 0;
  int reward_item_cnt = 0;
  int unlock_fangshi = 0;
  int bind_lv = 0;
  CONFIG_FIELDS(MissionConfig, id, mission_id, type, type_arg, desc, need_value, compute_type, reward_item,
               reward_item_cnt, unlock_fangshi, bind_lv)
};

struct MissionRoot {
  std::vector<MissionConfig> root;
};

class MissionHelper : public TableHelper<MissionRoot> {
 public:
  std::string GetJsonPath() const override;

  // By mission_id; an id without a row is an error except for CheckMax.
  int GetFirstMissionId() const;
  // The mission after `id` in chain order; -1 after the last.
  int GetNextMissionId(int id) const;
  bool CheckMax(int id) const;
  int GetIdWithMissionId(int id) const;
  std::string GetDescById(int id) const;
  EMissionType GetMissionTypeById(int id) const;
  EMissionComputeType GetComputeTypeById(int id) const;
  int GetTypeArg(int id) const;
  int GetNeedValue(int id) const;
  int GetRewardItem(int id) const;
  int GetRewardItemCnt(int id) const;
  int GetUnlockSystemId(int id) const;
  int GetBindLv(int id) const;

  // mission_id -> row position
  std::unordered_map<int, int> dic;

 protected:
  void BuildIndexes() override;

 private:
  const MissionConfig& Row(int id) const;
};
