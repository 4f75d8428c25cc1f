#include "config/PassLvPowerPingJiaHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/pass_lv_power_pingjia_cf.json";
}

std::string PassLvPowerPingJiaHelper::GetJsonPath() const { return kKey; }

int PassLvPowerPingJiaHelper::GetConfigIdWithPower(int64_t power) const {
  auto pos = BandScan(config.root, power, [](const PassLvPowerPingJiaConfig& r) { return static_cast<int64_t>(r.power_up_limit); });
  return pos ? config.root[*pos].id : 0;
}

std::string PassLvPowerPingJiaHelper::GetPingJia(int id) const { return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).ping_jia); }
EQuality PassLvPowerPingJiaHelper::GetQuality(int id) const { return RowById(config.root, id, kKey).quality; }
int PassLvPowerPingJiaHelper::GetXingCnt(int id) const { return RowById(config.root, id, kKey).xing_cnt; }
