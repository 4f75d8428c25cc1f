/*
 * Checks the lookups over the bonus tables: weighted talent draws, privilege levels and types,
 * level packages and artifacts. A test takes its helper through Get; one that needs other rows
 * calls Load first and then fetches the helper again. Random draws are either scripted, so that an
 * exact result can be expected, or repeated through DrawMany to collect the set of possible
 * results. The talents a player already holds reach the helper through the CurTalents hook.
 */
#include "config/ShenQiHelper.h"
#include "config/TalentHelper.h"
#include "config/TeQuanLvArgHelper.h"
#include "config/TeQuanLvExpHelper.h"
#include "config/TeQuanPackageHelper.h"
#include "config/TeQuanTypeHelper.h"
#include "LookupFixture.h"

using BonusTables = LookupTables;

// Talents 11, 12, 13 with the weights 5, 0, 5: the draw r runs from 0 to 10.
TEST_F(BonusTables, SingleTalentDrawsWithScriptedDraws) {
  auto& t = Get<TalentHelper>();
  // The scripted range 0 to 11, end excluded, relies on this total.
  ASSERT_EQ(t.totalWeight, 10);
  std::vector<int> held;
  // The hook captures the list by reference, so assigning held in the loop changes what the helper
  // sees without a new install.
  ConfigHooks::CurTalents.Install([&held] { return held; });
  struct Case {
    std::vector<int> held;
    int r, talent;
  };
  // A draw takes the first talent not held whose running sum reaches r. The sums are 5, 5 and 10:
  // r = 5 stops at 11 and r = 6 at 13, while 12, with weight 0, shares the sum of 11 and comes up
  // when 11 is held. Held talents do not shrink the range, so with 13 held r = 6 finds no row and
  // falls back to the first.
  for (const Case& c : std::vector<Case>{{{}, 0, 11},
                                         {{}, 5, 11},
                                         {{}, 6, 13},
                                         {{}, 10, 13},
                                         {{11}, 0, 12},   // the middle talent only through the exclusion
                                         {{11}, 5, 12},
                                         {{11}, 6, 13},
                                         {{13}, 6, 11},   // the last row excluded: the first row
                                         {{12, 13}, 5, 11}}) {
    held = c.held;
    ScriptDraws(0, 11, {c.r});
    EXPECT_EQ(t.RandSingleTalent(), c.talent) << "r " << c.r << " held " << (c.held.empty() ? 0 : c.held[0]);
  }
}

// Weights whose sum passes 2^31 (refused by the content check, but a table may still hold
// them): the sum and the draw are 64-bit, so both talents are drawn and nothing overflows.
TEST_F(BonusTables, TalentWeightsSummingPast32BitsDrawEveryTalent) {
  // Each weight is the largest int32; together they make 4294967294.
  Load({{"talent_cf.json", R"({"root": [{"talent_id": 31, "weight": 2147483647}, {"talent_id": 32, "weight": 2147483647}]})"}});
  auto& t = Get<TalentHelper>();
  EXPECT_EQ(t.totalWeight, int64_t{4294967294});
  EXPECT_EQ(DrawMany<int>([&] { return t.RandSingleTalent(); }), (std::set<int>{31, 32}));
  // at(0) throws if a draw comes back empty, so this also shows that one requested talent is
  // delivered.
  EXPECT_EQ(DrawMany<int>([&] { return t.RandMultiTalent(1).at(0); }), (std::set<int>{31, 32}));
}

TEST_F(BonusTables, ASingleTalentTableCanDrawTheHeldTalentAgain) {
  Load({{"talent_cf.json", R"({"root": [{"talent_id": 21, "weight": 3}]})"}});
  ConfigHooks::CurTalents.Install([] { return std::vector<int>{21}; });
  // The only row is held, so the search finds nothing and the fallback to the first row returns 21
  // again.
  ScriptDraws(0, 4, {2});
  EXPECT_EQ(Get<TalentHelper>().RandSingleTalent(), 21);
}

TEST_F(BonusTables, MultiTalentDrawsAreDistinctAndMayComeShort) {
  auto& t = Get<TalentHelper>();
  // r = 6 takes 13; r = 7 finds 13 again and nothing after it; r = 0 takes 11.
  ScriptDraws(0, 11, {6, 7, 0});
  // The repeated 13 uses up one of the three draws and is not retried, so two talents come back.
  EXPECT_EQ(t.RandMultiTalent(3), (std::vector<int>{13, 11}));
  ScriptDraws(0, 11, {0, 0, 0, 0});
  // With r = 0 each draw takes the first talent not yet taken; the fourth finds none left, so
  // asking for four gives three.
  EXPECT_EQ(t.RandMultiTalent(4), (std::vector<int>{11, 12, 13}));
  EXPECT_TRUE(t.RandMultiTalent(0).empty());
  Load({{"talent_cf.json", R"({"root": [{"talent_id": 1, "weight": 1}, {"talent_id": 2, "weight": 1}]})"}});
  engine::Random::Seed(3);
  // Just the upper bound is checked: two rows cannot give more than two distinct talents.
  EXPECT_LE(Get<TalentHelper>().RandMultiTalent(3).size(), 2u);
}

TEST_F(BonusTables, TalentColumns) {
  auto& t = Get<TalentHelper>();
  EXPECT_EQ(t.GetTalentArgValue(12), 3);
  EXPECT_EQ(t.GetTalentType(13), ETalentType::ShopAdsExtraAddCnt);
  EXPECT_EQ(t.GetLen(), 3);
  // Indexes count from 0, so 2 is the last of three rows.
  EXPECT_EQ(t.GetTalentIdByIndex(2), 13);
  EXPECT_THROW(t.GetTalentName(99), MissingRowError);
  EXPECT_EQ(t.GetColorName(11), "<#E95353>天赋甲</color>");
}

TEST_F(BonusTables, PrivilegeRowsAndDefaults) {
  auto& a = Get<TeQuanLvArgHelper>();
  // An unknown level gives a null pointer, hence the check before the list is dereferenced.
  ASSERT_NE(a.GetTeQuanList(1), nullptr);
  EXPECT_EQ(*a.GetTeQuanList(1), (std::vector<int>{0, 1}));
  EXPECT_EQ(a.GetTeQuanList(9), nullptr);
  EXPECT_EQ(a.GetTeQuanArgByIndex(1), 7);
  // Outside the rows 0 to 2 the argument getter answers 0, while the type getter throws.
  EXPECT_EQ(a.GetTeQuanArgByIndex(3), 0);
  EXPECT_EQ(a.GetTeQuanArgByIndex(-1), 0);
  EXPECT_EQ(a.GetTeQuanTypeByIndex(2), ETeQuanType::AttributeShouYiAdd);
  EXPECT_THROW(a.GetTeQuanTypeByIndex(3), MissingRowError);

  auto& e = Get<TeQuanLvExpHelper>();  // levels 1..3
  EXPECT_EQ(e.GetFirstLv(), 1);
  EXPECT_EQ(e.GetMaxLv(), 3);
  EXPECT_EQ(e.GetExpByLv(0), 0);
  EXPECT_EQ(e.GetExpByLv(2), 200);
  // The next level's cost is that of level 2, so it equals GetExpByLv(2). At the top level there
  // is no next one and the answer is 0.
  EXPECT_EQ(e.GetNextLvExp(1), 200);
  EXPECT_EQ(e.GetNextLvExp(3), 0);
  EXPECT_TRUE(e.CheckMax(3));
  EXPECT_FALSE(e.CheckMax(2));

  auto& t = Get<TeQuanTypeHelper>();
  EXPECT_EQ(t.GetValueType(ETeQuanType::AttributeHaoYunAdd), EValueType::Ratio);
  EXPECT_EQ(t.GetDesc(ETeQuanType::AttributeShouYiAdd), "手艺+{0}");
  EXPECT_THROW(t.GetValueType(ETeQuanType::BagCapacityAdd), MissingRowError);
}

TEST_F(BonusTables, PackagesKeepTheFirstRowOfALevel) {
  auto& p = Get<TeQuanPackageHelper>();
  ASSERT_NE(p.GetPackageReward(3), nullptr);
  // A package has five slots; unused ones stay in the list as {0, 0}.
  EXPECT_EQ(*p.GetPackageReward(3),
            (std::vector<TeQuanPackageConfigItem>{{12, 100}, {101, 1}, {0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(p.GetPackageReward(2), nullptr);
  // The second row of level 3 holds the gift item but is skipped whole: the gift level is 5.
  EXPECT_EQ(p.GetSongItemInTeQuanLv(), 5);
}

TEST_F(BonusTables, ArtifactColumns) {
  auto& s = Get<ShenQiHelper>();
  EXPECT_EQ(s.GetLen(), 1);
  EXPECT_EQ(s.GetIdByIndex(0), 101);
  EXPECT_EQ(s.GetEffectType1ById(101), EShenQiEffectType::AppointCombineMaterial);
  EXPECT_EQ(s.GetEffectValueType1ById(101), EValueType::Ratio);
  EXPECT_EQ(s.GetEffectValue2ById(101), 30);
  EXPECT_EQ(s.GetNameById(101), "天工宝鉴");
  EXPECT_THROW(s.GetPriceById(102), MissingRowError);
  // With one row, index 1 is already past the end, and it throws just as an unknown id does.
  EXPECT_THROW(s.GetIdByIndex(1), MissingRowError);
}
