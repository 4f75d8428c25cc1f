/*
 * Reads stall rows by 1-based id straight from their position, so there is no index to build.
 */
#include "config/FangshiHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/fangshi_cf.json";
}

std::string FangshiHelper::GetJsonPath() const { return kKey; }

std::string FangshiHelper::GetName(int id) const { return RowById(config.root, id, kKey).name; }
int FangshiHelper::UnlockJiage(int id) const { return RowById(config.root, id, kKey).jinbi; }

// Zeros stay in so that each id keeps the same position as its count in
// FangshiLvHelper::GetLvUpCnt.
std::vector<int> FangshiHelper::GetCaiLiao(int id) const {
  const auto& r = RowById(config.root, id, kKey);
  return {r.prop_1_id, r.prop_2_id, r.prop_3_id, r.prop_4_id, r.prop_5_id};
}
