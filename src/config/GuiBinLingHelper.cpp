/*
 * Answers per-level questions about one table, with dic leading from the lv column to a row
 * position. BuildIndexes fills dic after each load, and the getters go through RowByKey, so they
 * need a loaded table.
 */
#include "config/GuiBinLingHelper.h"

#include <charconv>

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/guibin_cf.json";
}

std::string GuiBinLingHelper::GetJsonPath() const { return kKey; }

void GuiBinLingHelper::BuildIndexes() {
  // Positions kept from a previous load would point into rows that Init has just replaced.
  dic.clear();
  BuildKeyedIndex(dic, config.root, &GuiBinLingConfig::lv);
}

float GuiBinLingHelper::GetZheKou(int lv) const {
  return ScalePercent(static_cast<float>(RowByKey(config.root, dic, lv, kKey).item_zhekou));
}

bool GuiBinLingHelper::IsHaveZheKou(int lv) const {
  int z = RowByKey(config.root, dic, lv, kKey).item_zhekou;
  // Both 0 and 99 count as a discount; 100 and negative values do not.
  return z >= 0 && z < 100;
}

std::string GuiBinLingHelper::GetZheKouShow(int lv) const {
  if (lv < 0) return "";
  float label = ScaleTenth(static_cast<float>(RowByKey(config.root, dic, lv, kKey).item_zhekou));
  char buf[32];
  // to_chars writes no terminating zero, so the string is cut at res.ptr. It also ignores the
  // locale, which keeps the decimal separator a point.
  auto res = std::to_chars(buf, buf + sizeof buf, label, std::chars_format::fixed, 1);
  std::string sb(buf, res.ptr);
  sb += HelperMgr::GetLang1("zhekou");
  return sb;
}

int GuiBinLingHelper::GetAddAdsRefreshCnt(int lv) const {
  return RowByKey(config.root, dic, lv, kKey).ads_refresh_reward_cnt;
}
int GuiBinLingHelper::GetAddShengWang(int lv) const { return RowByKey(config.root, dic, lv, kKey).add_shengwang; }
// Reads the row of the following level, so the last level has no answer here; ask CheckMax first.
int GuiBinLingHelper::GetNextNeedSW(int lv) const { return RowByKey(config.root, dic, lv + 1, kKey).need_shengwang; }
// Assumes levels numbered from 0 without gaps: with five rows, level 4 is the first to answer
// true.
bool GuiBinLingHelper::CheckMax(int lv) const { return lv >= static_cast<int>(config.root.size()) - 1; }
