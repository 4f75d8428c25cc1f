/*
 * Checks the readers of the guide, notice, mission, help and feature-unlock tables on small fixed
 * rows, above all at the edges: an unknown id, an empty table, the last row. The tests take a
 * reader by reference from the fixture with Get. Where other rows are needed, Load replaces one
 * table and the reader is fetched again, not used through the earlier reference. Feature unlocks
 * also depend on counters outside the tables, so those tests install a hook that answers from a
 * local map before they ask.
 */
#include "config/GonggaoHelper.h"
#include "config/GuidHelper.h"
#include "config/MissionHelper.h"
#include "config/MissionTypeHelper.h"
#include "config/SystemHelpAllHelper.h"
#include "config/SystemHelpAppointHelper.h"
#include "config/SystemHelper.h"
#include "config/WeakGuidHelper.h"
#include "config/XianzhiHelper.h"
#include "LookupFixture.h"

using GuideTables = LookupTables;

TEST_F(GuideTables, GuideStages) {
  auto& g = Get<GuidHelper>();  // steps 1-3 in stage 1, 4-6 in stage 2
  struct Case {
    int step, stage, first;
  };
  // Steps outside 1 to 6 fall back to stage 1 and its first step, so -1 and 7 both give 1 and 1.
  // Step 5 gives stage 2, which starts at step 4.
  for (Case c : std::vector<Case>{{-1, 1, 1}, {0, 1, 1}, {2, 1, 1}, {4, 2, 4}, {5, 2, 4}, {6, 2, 4}, {7, 1, 1}}) {
    EXPECT_EQ(g.GetStage(c.step), c.stage) << c.step;
    EXPECT_EQ(g.GetStateFirst(c.step), c.first) << c.step;
  }
  // The last step still counts as running; CheckMax turns true at the first number past it.
  EXPECT_FALSE(g.CheckMax(6));
  EXPECT_TRUE(g.CheckMax(7));
  EXPECT_EQ(g.GetTip(2), "");
  EXPECT_EQ(g.GetTip(3), "tip3");
  EXPECT_EQ(g.GetTargetPath(3), "P3");
  EXPECT_THROW(g.GetWeakGuidId(7), MissingRowError);
  // A stage whose steps are all missing has no first step.
  Load({{"guid_cf.json", R"({"root": [{"index": 1, "stage": 2}]})"}});
  // Step 0 falls back to stage 1, and the only row left belongs to stage 2, so the search finds
  // nothing.
  EXPECT_THROW(Get<GuidHelper>().GetStateFirst(0), MissingRowError);
}

TEST_F(GuideTables, Notices) {
  auto& n = Get<GonggaoHelper>();
  EXPECT_EQ(n.GetLen(), 3);
  EXPECT_EQ(n.GetLastText(), n.GetText(3));
  EXPECT_EQ(n.GetText(1), "公告1");
  Load({{"gonggao_cf.json", R"({"root": []})"}});
  EXPECT_THROW(Get<GonggaoHelper>().GetLastText(), MissingRowError);
}

TEST_F(GuideTables, TheMissionChainFollowsTheIdColumn) {
  auto& m = Get<MissionHelper>();  // five missions 101..105
  EXPECT_EQ(m.GetFirstMissionId(), 101);
  EXPECT_EQ(m.GetNextMissionId(104), 105);
  // -1 marks the end of the chain, while an id without a row throws. Code that walks the chain has
  // to stop at -1 and not ask with it.
  EXPECT_EQ(m.GetNextMissionId(105), -1);
  EXPECT_TRUE(m.CheckMax(105));
  EXPECT_FALSE(m.CheckMax(104));
  EXPECT_TRUE(m.CheckMax(999));  // the chain counts as ended
  // Row id and mission id are separate columns: mission 103 is in the row with id 3.
  EXPECT_EQ(m.GetIdWithMissionId(103), 3);
  EXPECT_EQ(m.GetMissionTypeById(102), EMissionType::UpgradeWuXue);
  EXPECT_THROW(m.GetDescById(999), MissingRowError);
  EXPECT_THROW(m.GetNextMissionId(999), MissingRowError);
  Load({{"mission_cf.json", R"({"root": []})"}});
  EXPECT_THROW(Get<MissionHelper>().GetFirstMissionId(), MissingRowError);
}

TEST_F(GuideTables, GuideListOfAMissionKind) {
  auto& t = Get<MissionTypeHelper>();
  // A guide column holding 0 is left out and the others keep their column order, so 0, 12, 7 gives
  // {12, 7}, not a sorted list.
  EXPECT_EQ(t.GetGuidIdList(102), (std::vector<int>{12, 7}));  // kind 3: guid1 0, guid2 12, guid3 7
  EXPECT_EQ(t.GetGuidIdList(101), std::vector<int>{3});
}

TEST_F(GuideTables, SoftGuidesAndHelpTexts) {
  auto& w = Get<WeakGuidHelper>();
  EXPECT_EQ(w.GetArrowDir(2), EGuidArrowDir::AppointLeft);
  EXPECT_TRUE(w.IsUsePath(2));
  EXPECT_EQ(w.GetTargetPath(3), "W3");
  EXPECT_THROW(w.GetTargetPath(4), MissingRowError);
  EXPECT_EQ(Get<SystemHelpAllHelper>().GetText(1), "试炼说明文本");
  auto& a = Get<SystemHelpAppointHelper>();
  EXPECT_EQ(a.GetHelpID(ESystemHelpType::ZJShiLian), 1);
  EXPECT_EQ(a.GetTitle(ESystemHelpType::ZJShiLian), "help_title_key");  // not through the text table
  EXPECT_THROW(a.GetTitle(ESystemHelpType::Attribute), MissingRowError);
}

TEST_F(GuideTables, DailyResetCounters) {
  auto& x = Get<XianzhiHelper>();
  EXPECT_EQ(x.GetXianzhiLen(), 3);
  EXPECT_FALSE(x.IsDailyReset(1));
  EXPECT_TRUE(x.IsDailyReset(2));
  EXPECT_FALSE(x.IsDailyReset(3));  // only the value 1 resets
  EXPECT_THROW(x.IsDailyReset(4), MissingRowError);
}

TEST_F(GuideTables, FeatureUnlocksAskTheCountersLive) {
  std::map<XianZhiEnum, int> counters;
  std::vector<XianZhiEnum> asked;
  // The hook reads the locals by reference, so a counter changed between two calls is seen by the
  // next one. A counter never set reads as 0.
  ConfigHooks::XianzhiValue.Install([&](XianZhiEnum id) {
    asked.push_back(id);
    return counters[id];
  });
  auto& s = Get<SystemHelper>();
  // Feature 1: LevelId >= 5, no second condition (its value 999 plays no part).
  counters[XianZhiEnum::LevelId] = 4;
  EXPECT_FALSE(s.IsOpen(1));
  counters[XianZhiEnum::LevelId] = 5;
  EXPECT_TRUE(s.IsOpen(1));
  // Feature 2: LevelId >= 5 and ShopLv >= 3; the shop level is not asked while the level falls short.
  counters[XianZhiEnum::LevelId] = 4;
  counters[XianZhiEnum::ShopLv] = 9;
  asked.clear();
  EXPECT_FALSE(s.IsOpen(2));
  EXPECT_EQ(asked, std::vector<XianZhiEnum>{XianZhiEnum::LevelId});
  counters[XianZhiEnum::LevelId] = 5;
  counters[XianZhiEnum::ShopLv] = 2;
  EXPECT_FALSE(s.IsOpen(2));
  counters[XianZhiEnum::ShopLv] = 3;
  EXPECT_TRUE(s.IsOpen(2));
  // Past the table: false rather than an error; below it: an error.
  EXPECT_FALSE(s.IsOpen(6));
  EXPECT_FALSE(s.IsShowButNoOpen(6));
  EXPECT_THROW(s.IsOpen(0), MissingRowError);
}

TEST_F(GuideTables, FeaturesShownWhileLocked) {
  std::map<XianZhiEnum, int> counters;
  ConfigHooks::XianzhiValue.Install([&](XianZhiEnum id) { return counters[id]; });
  auto& s = Get<SystemHelper>();
  EXPECT_FALSE(s.IsShowButNoOpen(3));  // no counter: never shown while locked
  EXPECT_TRUE(s.IsShowButNoOpen(ESystemType::Bag));  // counter set, value 0: shown from the start
  EXPECT_FALSE(s.IsShowButNoOpen(5));
  // Until here ShopLv was 0 through the map's default, which kept feature 5 hidden.
  counters[XianZhiEnum::ShopLv] = 2;
  EXPECT_TRUE(s.IsShowButNoOpen(5));
  EXPECT_FALSE(s.IsFly(4));  // is_fly 2
  EXPECT_TRUE(s.IsFly(5));
  EXPECT_FALSE(s.IsFly(6));
  EXPECT_FALSE(s.IsShowWindows(4));
  EXPECT_TRUE(s.IsShowWindows(5));
  EXPECT_EQ(s.GetName(1), "商店");
  EXPECT_EQ(s.GetXianZhiId(2), 6);
}

TEST_F(GuideTables, WithoutTheCounterModuleNoFeatureOpens) {
  // No hook is installed, so the reader works from the default answer, which does not reach the
  // LevelId of 5 that feature 1 needs.
  EXPECT_FALSE(Get<SystemHelper>().IsOpen(1));
  EXPECT_TRUE(Get<SystemHelper>().IsShowButNoOpen(4));
}
