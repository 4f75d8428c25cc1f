#include "config/PassLvTimePingJiaHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/pass_lv_time_pingjia_cf.json";
}

std::string PassLvTimePingJiaHelper::GetJsonPath() const { return kKey; }

int PassLvTimePingJiaHelper::GetConfigIdWithTime(int64_t time) const {
  auto pos = BandScan(config.root, time, [](const PassLvTimePingJiaConfig& r) { return static_cast<int64_t>(r.time_up_limit); });
  return pos ? config.root[*pos].id : 0;
}

std::string PassLvTimePingJiaHelper::GetPingJia(int id) const { return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).ping_jia); }
EQuality PassLvTimePingJiaHelper::GetQuality(int id) const { return RowById(config.root, id, kKey).quality; }
int PassLvTimePingJiaHelper::GetXingCnt(int id) const { return RowById(config.root, id, kKey).xing_cnt; }
