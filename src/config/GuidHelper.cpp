/*
 * Serves the columns of a step table in which step id n is row n - 1, so the file order must match
 * the ids. Only the stage lookup needs an index: GetStateFirst goes from the id to its stage
 * through GetStage, then to that stage's first entry in stageDic.
 */
#include "config/GuidHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/guid_cf.json";
}

std::string GuidHelper::GetJsonPath() const { return kKey; }

void GuidHelper::BuildIndexes() {
  // Init can run again on the same reader, and groups of the old table must not mix with the new
  // ones.
  stageDic.clear();
  BuildGroupedValues(stageDic, config.root, &GuidConfig::stage, &GuidConfig::index);
}

int GuidHelper::GetWeakGuidId(int id) const { return RowById(config.root, id, kKey).weak_guid_id; }
ESystemType GuidHelper::GetReferSystem(int id) const { return RowById(config.root, id, kKey).refer_system; }
std::string GuidHelper::GetTargetPath(int id) const { return RowById(config.root, id, kKey).target_path; }
XianZhiEnum GuidHelper::GetXianZhiId(int id) const { return RowById(config.root, id, kKey).xianzhi_id; }
int GuidHelper::GetXianZhiValue(int id) const { return RowById(config.root, id, kKey).xianzhi_value; }
bool GuidHelper::IsShowShouZhi(int id) const { return RowById(config.root, id, kKey).is_show_shouzhi; }
std::string GuidHelper::GetTip(int id) const { return RowById(config.root, id, kKey).tip; }
int GuidHelper::GetHideTipXianZhiId(int id) const { return RowById(config.root, id, kKey).tip_hide_xianzhi_id; }
int GuidHelper::GetHideTipXianZhiValue(int id) const { return RowById(config.root, id, kKey).tip_hide_xianzhi_value; }

int GuidHelper::GetStage(int id) const {
  // Ids start at 1, so 0 and size + 1 are the nearest ids outside; they answer stage 1 instead of
  // raising an error.
  if (id <= 0 || id > static_cast<int>(config.root.size())) return 1;
  return config.root[static_cast<size_t>(id - 1)].stage;
}

// An id outside the table yields the first step of stage 1, because GetStage falls back to 1. The
// result is an index value, not a row position.
int GuidHelper::GetStateFirst(int id) const { return GroupOf(stageDic, GetStage(id), kKey).front(); }

// The last valid id equals the row count, hence the strict comparison: with 10 rows, 10 is false
// and 11 is true.
bool GuidHelper::CheckMax(int id) const { return id > static_cast<int>(config.root.size()); }
