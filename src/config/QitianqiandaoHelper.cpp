/*
 * Serves the awards of a day within a loop. BuildIndexes copies the rows into _map by loopid, and
 * Day picks row day - 1 of the loop's group, so the rows of a loop must stand in day order.
 */
#include "config/QitianqiandaoHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/qitianqiandao_cf.json";
}

std::string QitianqiandaoHelper::GetJsonPath() const { return kKey; }

void QitianqiandaoHelper::BuildIndexes() {
  _map.clear();
  BuildGroupedValues(_map, config.root, &QitianqiandaoItem::loopid, [](const QitianqiandaoItem& r) { return r; });
}

const QitianqiandaoItem& QitianqiandaoHelper::Day(int day, int loopid) const {
  return RowById(GroupOf(_map, loopid, kKey), day, kKey);
}

std::string QitianqiandaoHelper::GetName(int day, int loopid) const {
  return HelperMgr::GetAutoLang(Day(day, loopid).name);
}
int QitianqiandaoHelper::GetAwardId1(int day, int loopid) const { return Day(day, loopid).award_id_1; }
int QitianqiandaoHelper::GetAwardCnt1(int day, int loopid) const { return Day(day, loopid).award_cnt_1; }
int QitianqiandaoHelper::GetAwardId2(int day, int loopid) const { return Day(day, loopid).award_id_2; }
int QitianqiandaoHelper::GetAwardCnt2(int day, int loopid) const { return Day(day, loopid).award_cnt_2; }

// Expects loop ids from 0 without gaps: with 3 loops, 0 gives 1, 1 gives 2 and 2 stays 2.
int QitianqiandaoHelper::GetNextLoopId(int loopid) const {
  return loopid < static_cast<int>(_map.size()) - 1 ? loopid + 1 : loopid;
}
