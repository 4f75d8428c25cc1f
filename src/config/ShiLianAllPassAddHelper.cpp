/*
 * Looks up the bonus a boss gives after a number of full clears. Every getter goes through Find,
 * which picks a row by its place among the boss's rows and does not read all_pass_cnt, so the
 * order of the rows in the table decides the result.
 */
#include "config/ShiLianAllPassAddHelper.h"

#include <algorithm>

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/shi_lian_all_pass_add_cf.json";
}

std::string ShiLianAllPassAddHelper::GetJsonPath() const { return kKey; }

void ShiLianAllPassAddHelper::BuildIndexes() {
  dic.clear();
  BuildGroupedIndex(dic, config.root, &ShiLianAllPassAddConfig::boss_id);
}

const ShiLianAllPassAddConfig* ShiLianAllPassAddHelper::Find(int cnt, int bossId) const {
  const std::vector<int>* rows = FindGroup(dic, bossId);
  // Before the first full clear no row applies (its position would be -1): no bonus.
  if (!rows || cnt < 1) return nullptr;
  // With three rows, a count of 2 takes the second and a count of 5 the third. The count is at
  // least 1 here, so the cast cannot wrap.
  size_t n = std::min(static_cast<size_t>(cnt), rows->size());
  return &config.root[static_cast<size_t>((*rows)[n - 1])];
}

ShiLianAllPassAddConfig ShiLianAllPassAddHelper::GetConfig(int cnt, int bossId) const {
  const ShiLianAllPassAddConfig* r = Find(cnt, bossId);
  return r ? *r : ShiLianAllPassAddConfig{};
}

float ShiLianAllPassAddHelper::GetHurtAddRatio(int cnt, int bossId) const {
  const ShiLianAllPassAddConfig* r = Find(cnt, bossId);
  return r ? ScaleRatio(static_cast<float>(r->hurt_add_ratio)) : 0.0f;
}

// Reads the same field as GetHurtAddRatio, but scales it with ScalePercent instead of ScaleRatio.
float ShiLianAllPassAddHelper::GetHurtAddRatioShow(int cnt, int bossId) const {
  const ShiLianAllPassAddConfig* r = Find(cnt, bossId);
  return r ? ScalePercent(static_cast<float>(r->hurt_add_ratio)) : 0.0f;
}

int ShiLianAllPassAddHelper::GetRewardItem(int cnt, int bossId) const {
  const ShiLianAllPassAddConfig* r = Find(cnt, bossId);
  return r ? r->reward_item : 0;
}

int ShiLianAllPassAddHelper::GetExtraAdd(int cnt, int bossId) const {
  const ShiLianAllPassAddConfig* r = Find(cnt, bossId);
  return r ? r->extra_add : 0;
}
