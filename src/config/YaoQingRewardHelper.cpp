/*
 * Reads invitation rewards by stage, where stage n is row n - 1.
 */
#include "config/YaoQingRewardHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/yao_qing_reward_cf.json";
}

std::string YaoQingRewardHelper::GetJsonPath() const { return kKey; }

YaoQingRewardConfig YaoQingRewardHelper::GetConfig(int stage) const {
  // Checked here because an unknown stage gives a zero row, whereas GetNeedProcess treats it as an
  // error.
  if (stage < 1 || stage > static_cast<int>(config.root.size())) return YaoQingRewardConfig{};
  return config.root[static_cast<size_t>(stage - 1)];
}

// With 3 rows, 2 finished stages give false and 3 give true.
bool YaoQingRewardHelper::isMax(int finishStage) const { return finishStage >= static_cast<int>(config.root.size()); }
int YaoQingRewardHelper::GetNeedProcess(int stage) const { return RowById(config.root, stage, kKey).need_num; }
