/*
 * Checks the lookups of the ranking tables: regions, reward bands by rank, damage bands by board
 * and the preset entries. The fixture fills the registry before each test, and a test fetches its
 * helper from there; one that replaces tables calls `Load` first and fetches afterwards. The
 * expected values come from the small fixture tables, so a change to those files has to be matched
 * here. Much of what is checked is the behaviour at the edges, where some lookups fall back to a
 * default and others throw `MissingRowError`.
 */
#include "config/DiQuHelper.h"
#include "config/DiQuRankRewardHelper.h"
#include "config/HurtRankRewardHelper.h"
#include "config/RankListHelper.h"
#include "config/RankRewardHelper.h"
#include "LookupFixture.h"

using RankingTables = LookupTables;

TEST_F(RankingTables, RegionsByIdAndByProvinceText) {
  auto& d = Get<DiQuHelper>();
  EXPECT_EQ(d.GetLen(), 3);
  EXPECT_EQ(d.GetIdByProvince("北京"), 3);  // two rows with this name: the later one
  EXPECT_EQ(d.GetIdByProvince("上海"), 2);
  // An unknown name answers 0, whereas an unknown id throws, as the last line of this test shows.
  EXPECT_EQ(d.GetIdByProvince("天津"), 0);
  EXPECT_EQ(d.GetNameById(1), "北京");
  EXPECT_EQ(d.GetNickById(3), "燕");
  EXPECT_THROW(d.GetNameById(4), MissingRowError);
}

// The same bands in both reward tables of this kind: 1-1, 2-3, 4-10.
template <typename Helper>
void CheckRankBands(Helper& h) {
  struct Case {
    int rank, band;
    bool reward;
  };
  // The band is the first whose upper bound reaches the rank, and the last one when none does.
  // Rank 0 therefore lands in band 1 and rank 50 in band 3, although neither earns a reward;
  // callers have to ask `IsHaveReward` as well.
  for (Case c : std::vector<Case>{{0, 1, false}, {1, 1, true}, {3, 2, true}, {4, 3, true}, {10, 3, true},
                                  {11, 3, false}, {50, 3, false}}) {
    EXPECT_EQ(h.GetConfigByRank(c.rank).id, c.band) << c.rank;
    EXPECT_EQ(h.IsHaveReward(c.rank), c.reward) << c.rank;
  }
  EXPECT_EQ(h.GetLen(), 3);
  EXPECT_EQ(h.GetRewardByIndex(0).reward_item1, 5);
  // Indexes start at 0, so 3 is the first one past the three bands.
  EXPECT_THROW(h.GetRewardByIndex(3), MissingRowError);
}

TEST_F(RankingTables, RewardBandsScanOnTheUpperBound) {
  CheckRankBands(Get<DiQuRankRewardHelper>());
  CheckRankBands(Get<RankRewardHelper>());
}

TEST_F(RankingTables, AnEmptyRewardTableIsAnError) {
  // With no rows there is no last band to fall back on, so both lookups throw; `IsHaveReward` does
  // not answer false.
  Load({{"diqu_rank_reward_cf.json", R"({"root": []})"}, {"rank_reward_cf.json", R"({"root": []})"}});
  EXPECT_THROW(Get<DiQuRankRewardHelper>().GetConfigByRank(1), MissingRowError);
  EXPECT_THROW(Get<DiQuRankRewardHelper>().IsHaveReward(1), MissingRowError);
  EXPECT_THROW(Get<RankRewardHelper>().GetConfigByRank(1), MissingRowError);
  EXPECT_THROW(Get<RankRewardHelper>().IsHaveReward(9999), MissingRowError);
}

TEST_F(RankingTables, DamageBandsByBoard) {
  auto& h = Get<HurtRankRewardHelper>();  // JianZun rows 0-4, DaoZun rows 5-9
  EXPECT_EQ(h.GetStartIndex(EZJShiLianBangType::JianZun), 0);
  EXPECT_EQ(h.GetEndIndex(EZJShiLianBangType::JianZun), 4);
  EXPECT_EQ(h.GetStartIndex(EZJShiLianBangType::DaoZun), 5);
  EXPECT_EQ(h.GetEndIndex(EZJShiLianBangType::DaoZun), 9);
  // `None` is answered with 0, 0 and no reward instead of an error, unlike a real board that has
  // no bands. Its range looks the same as one covering row 0, so the indexes alone do not tell the
  // two apart.
  EXPECT_EQ(h.GetStartIndex(EZJShiLianBangType::None), 0);
  EXPECT_EQ(h.GetEndIndex(EZJShiLianBangType::None), 0);
  EXPECT_FALSE(h.IsHaveReward(5, EZJShiLianBangType::None));
  EXPECT_TRUE(h.IsHaveReward(100, EZJShiLianBangType::DaoZun));
  EXPECT_FALSE(h.IsHaveReward(101, EZJShiLianBangType::DaoZun));
  EXPECT_EQ(h.GetConfigByRank(EZJShiLianBangType::DaoZun, 3).id, 7);
  EXPECT_EQ(h.GetConfigByRank(EZJShiLianBangType::JianZun, 500).id, 5);
  // This index runs over the whole table, not within a board: 9 is the last DaoZun row.
  EXPECT_EQ(h.GetRewardByIndex(9).bang_id, EZJShiLianBangType::DaoZun);
  // A board without bands has no default.
  EXPECT_THROW(h.GetStartIndex(EZJShiLianBangType::QiangZun), MissingRowError);
  EXPECT_THROW(h.GetConfigByRank(EZJShiLianBangType::QiangZun, 1), MissingRowError);
  EXPECT_THROW(h.IsHaveReward(1, EZJShiLianBangType::QiangZun), MissingRowError);
}

TEST_F(RankingTables, PresetRankingEntries) {
  auto& r = Get<RankListHelper>();
  EXPECT_EQ(r.GeLen(), 2);
  EXPECT_EQ(r.GeItem(1).path, "h.png");
  EXPECT_THROW(r.GeItem(2), MissingRowError);
}
