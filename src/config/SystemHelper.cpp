/*
 * Answers questions about a feature from its row in the system table. The two opening checks
 * compare values asked from ConfigHooks at call time with thresholds in the row, so their answers
 * can change while the table does not; the other lookups depend on the row's columns, with name
 * and locked text passed through HelperMgr::GetAutoLang.
 */
#include "config/SystemHelper.h"

#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/system_cf.json";
}

std::string SystemHelper::GetJsonPath() const { return kKey; }

int SystemHelper::GetLen() const { return static_cast<int>(config.root.size()); }
int SystemHelper::GetXianZhiId(int id) const { return RowById(config.root, id, kKey).xianzhi_id; }

bool SystemHelper::IsOpen(int id) const {
  // Covers only ids past the end: with 3 rows, 4 answers false, while 0 reaches RowById and
  // throws.
  if (id > GetLen()) return false;
  const auto& r = RowById(config.root, id, kKey);
  if (ConfigHooks::XianzhiValue(static_cast<XianZhiEnum>(r.xianzhi_id)) < r.xianzhi_value) return false;
  // Without a second condition, the first alone decides.
  if (r.xianzhi_id2 <= 0) return true;
  // Asked only once the first condition holds.
  return ConfigHooks::XianzhiValue(static_cast<XianZhiEnum>(r.xianzhi_id2)) >= r.xianzhi_value2;
}

bool SystemHelper::IsShowButNoOpen(ESystemType idType) const { return IsShowButNoOpen(static_cast<int>(idType)); }

bool SystemHelper::IsShowButNoOpen(int id) const {
  if (id > GetLen()) return false;
  const auto& r = RowById(config.root, id, kKey);
  // A 0 here means the feature has no condition for being shown while locked. IsOpen is not
  // consulted, so true does not by itself mean the feature is still locked.
  if (r.noopen_xianzhi_id == 0) return false;
  return ConfigHooks::XianzhiValue(static_cast<XianZhiEnum>(r.noopen_xianzhi_id)) >= r.noopen_xianzhi_value;
}

std::string SystemHelper::GetIconPath(int id) const { return RowById(config.root, id, kKey).icon; }
std::string SystemHelper::GetName(int id) const { return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).name); }
std::string SystemHelper::GetNoOpenShow(int id) const {
  return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).noopen_show);
}

bool SystemHelper::IsFly(int id) const {
  // Row id - 1: an id of 0 or below fails like every other lookup.
  if (id - 1 >= GetLen()) return false;
  return RowById(config.root, id, kKey).is_fly == 1;
}

bool SystemHelper::IsShowWindows(int id) const { return RowById(config.root, id, kKey).is_show_windows == 1; }
