/*
 * Answers how many counters the table holds and whether one resets daily, which only a daily_reset
 * of exactly 1 means.
 */
#include "config/XianzhiHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/xianzhi_cf.json";
}

std::string XianzhiHelper::GetJsonPath() const { return kKey; }

int XianzhiHelper::GetXianzhiLen() const { return static_cast<int>(config.root.size()); }
bool XianzhiHelper::IsDailyReset(int id) const { return RowById(config.root, id, kKey).daily_reset == 1; }
