/*
 * Answers level and experience questions straight from the rows, without an index of its own.
 * Levels must run from 1 without gaps, because rows are found by position and CheckMax compares a
 * level with the row count.
 */
#include "config/TeQuanLvExpHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/te_quan_lv_exp_cf.json";
}

std::string TeQuanLvExpHelper::GetJsonPath() const { return kKey; }

int TeQuanLvExpHelper::GetFirstLv() const { return RowByIndex(config.root, 0, kKey).lv; }
int TeQuanLvExpHelper::GetMaxLv() const {
  return RowByIndex(config.root, static_cast<int64_t>(config.root.size()) - 1, kKey).lv;
}

int TeQuanLvExpHelper::GetExpByLv(int lv) const {
  if (lv < GetFirstLv() || lv > GetMaxLv()) return 0;
  return RowById(config.root, lv, kKey).exp;
}

// At the last level this is 0: with levels 1 to 10, GetNextLvExp(10) asks for 11, which the range
// check turns away.
int TeQuanLvExpHelper::GetNextLvExp(int lv) const { return GetExpByLv(lv + 1); }

bool TeQuanLvExpHelper::CheckMax(int lv) const { return lv >= static_cast<int>(config.root.size()); }
