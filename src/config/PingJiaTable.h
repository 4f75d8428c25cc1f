#pragma once
// The reader of a rating table: rows by 1-based id in band order, each a rating text, its
// stars and its quality. The tables of this kind differ in their key and in the measure
// their bands cover.
#include <cstdint>
#include <string>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"

template <typename Root>
class PingJiaTable : public TableHelper<Root> {
 public:
  using Row = typename TableHelper<Root>::Row;

  std::string GetJsonPath() const override { return key_; }

  // Row id - 1; an id outside the table is an error.
  std::string GetPingJia(int id) const { return HelperMgr::GetAutoLang(RowById(this->config.root, id, key_).ping_jia); }
  EQuality GetQuality(int id) const { return RowById(this->config.root, id, key_).quality; }
  int GetXingCnt(int id) const { return RowById(this->config.root, id, key_).xing_cnt; }

 protected:
  explicit PingJiaTable(const char* key) : key_(key) {}

  // The band lookup of the readers' GetConfigIdWith* operations.
  int BandId(int64_t value, int Row::*upper) const {
    auto pos = BandScan(this->config.root, value, [upper](const Row& r) { return static_cast<int64_t>(r.*upper); });
    return pos ? this->config.root[*pos].id : 0;
  }

 private:
  const char* key_;
};
