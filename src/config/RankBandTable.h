#pragma once
// The reader of a table of reward bands by rank: rows in rank order, each covering
// rank_down to rank_up. The tables of this kind differ only in their key.
#include <string>

#include "config/HelperBase.h"
#include "config/TableLookup.h"

template <typename Root>
class RankBandTable : public TableHelper<Root> {
 public:
  using Row = typename TableHelper<Root>::Row;

  std::string GetJsonPath() const override { return key_; }

  int GetLen() const { return static_cast<int>(this->config.root.size()); }
  Row GetRewardByIndex(int index) const { return RowByIndex(this->config.root, index, key_); }
  // The first band whose rank_up reaches `rank`, else the last band; an empty table is an error.
  Row GetConfigByRank(int rank) const {
    auto pos = BandScan(this->config.root, rank, &Row::rank_up);
    if (!pos) ThrowMissingRow(key_, "rank " + std::to_string(rank));
    return this->config.root[*pos];
  }
  bool IsHaveReward(int rank) const {
    const auto& rows = this->config.root;
    if (rows.empty()) ThrowMissingRow(key_, "rank " + std::to_string(rank));
    return rows.front().rank_down <= rank && rank <= rows.back().rank_up;
  }

 protected:
  explicit RankBandTable(const char* key) : key_(key) {}

 private:
  const char* key_;
};
