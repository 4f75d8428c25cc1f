/*
 * Finds a mission's soft guides: MissionHelper gives its type, whose number is the 1-based row
 * here, so rows must follow the EMissionType values.
 */
#include "config/MissionTypeHelper.h"

#include "config/HelperMgr.h"
#include "config/MissionHelper.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/mission_type_cf.json";
}

std::string MissionTypeHelper::GetJsonPath() const { return kKey; }

std::vector<int> MissionTypeHelper::GetGuidIdList(int configId) const {
  EMissionType kind = HelperMgr::Get<MissionHelper>().GetMissionTypeById(configId);
  const auto& r = RowById(config.root, static_cast<int>(kind), kKey);
  std::vector<int> list;
  list.reserve(3);
  // Order is kept: 2, 0, 19 gives 2, 19.
  for (int g : {r.guid1, r.guid2, r.guid3})
    if (g > 0) list.push_back(g);
  return list;
}
