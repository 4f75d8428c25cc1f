// The weekly world reward panel: the claim window and its countdown, the own rank's cells and
// flags, the band rows and the claim.
#include "RankingWorld.h"

#include "data/Currency.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/ranking/UIWxRankRewardPanel.h"
#include "ui/UIItem.h"

namespace ranking_test {
namespace {

// Fixture that drives the panel through three inputs: the clock, the rank_reward_* parameters and
// the ranking data. They are set before OpenPanel, and the tests then read the panel's public
// fields.
class WorldReward : public RankingWorld {
 protected:
  // Looked up again on each call, so a test that closes and reopens the panel reads the new one.
  UIWxRankRewardPanel* Panel() {
    engine::GameObject* p = Obj(kRewardPanel);
    return p ? p->GetComponent<UIWxRankRewardPanel>() : nullptr;
  }
  // The downloaded ranking the panel reads, with the player's own entry at `myRank` (0: none).
  void Ranking(int myRank, size_t listSize = 3) {
    // A fresh RankData replaces the whole ranking, so no own entry of an earlier case stays
    // behind.
    auto rank = std::make_shared<RankData>();
    // Powers fall by one per place from 100, so the third entry has 98, the value expected on the
    // third card below.
    for (size_t i = 0; i < listSize; ++i)
      rank->list.push_back(Row(static_cast<int>(i) + 1, 100 - static_cast<int64_t>(i), "p" + std::to_string(i + 1)));
    // The own entry is kept apart from the list, so its rank may lie far outside it: rank 60 works
    // with a list of three. With 0, `me` keeps its default value.
    if (myRank > 0) rank->me = Row(myRank, 5, "me");
    ranks().player100WorldRank = rank;
  }
  UIWxRankRewardPanel* OpenPanel() {
    Enter();
    Open("UIWxRankRewardPanel");
    return Panel();
  }
  // A null reference counts as hidden. Only the object's own flag is read, not whether its parents
  // are active.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  std::string Countdown() { return Panel()->txtTimeState->text(); }
  int FilledCells() {
    int n = 0;
    // The condition adds 0 or 1, and a null cell adds 0.
    for (auto& c : Panel()->items) n += c && c->gameObject()->activeSelf();
    return n;
  }
  int64_t Ingots() { return PlayerData::GetCurrency().GetValue(12); }
};

// Two seconds before the opening hour the panel must wait with the tip shown, then switch to the
// claim button without being reopened.
TEST_F(WorldReward, TheWindowOpensAtTheClockHourAndTheCountdownSwitchesItByItself) {
  // The duration counts from midnight of the reward day, not from the opening hour: 86400 s ends
  // the window at 24:00, so at 20:00 four hours are left, as expected below.
  SetParams({{"rank_reward_week_time", "2"}, {"rank_reward_clock_time", "20"}, {"rank_reward_can_get_duration", "86400"}});
  Ranking(5);
  SetClock(2026, 12, 29, 19, 59, 58);  // a Tuesday
  ASSERT_NE(OpenPanel(), nullptr);
  EXPECT_FALSE(Panel()->isInRewardTime);
  EXPECT_EQ(Countdown(), "wait 00:00:02");
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_EQ(Panel()->Tip->GetComponentInChildren<engine::Text>(true)->text(), "tip");
  // The clock reaches 20:00 while the panel counts down.
  SetClock(2026, 12, 29, 20, 0, 0);
  // Slightly longer than the two seconds on the countdown, so it runs out within this run.
  h.Run(2.05);
  EXPECT_TRUE(Panel()->isInRewardTime);
  EXPECT_EQ(Countdown(), "in 04:00:00");
  EXPECT_TRUE(Shown(Panel()->btnGet));
  EXPECT_FALSE(Shown(Panel()->Tip));
}

// Each case opens the panel at a fixed moment, so the text comes from the first calculation and
// not from counting down.
TEST_F(WorldReward, CountdownsOutsideAndInsideTheWindow) {
  struct Case {
    const char* what;
    std::string week, clock, duration;
    int day, hour, minute, second;
    bool in;
    const char* countdown;
  };
  // Wednesday 12:00 to the next Tuesday 20:00 is 6 days and 8 hours, 152 hours. For Monday, 50400
  // s is 14 hours from midnight, so the window runs from 10:00 to 14:00. The end itself is already
  // outside: at 14:00 the wait is 6 days and 20 hours, 164 hours.
  const std::vector<Case> cases = {
      {"Tuesday 19:00", "2", "20", "86400", 29, 19, 0, 0, false, "wait 01:00:00"},
      {"Wednesday waits for next Tuesday", "2", "20", "86400", 30, 12, 0, 0, false, "wait 152:00:00"},
      {"Monday 13:59:30", "1", "10", "50400", 28, 13, 59, 30, true, "in 00:00:30"},
      {"Monday 14:00", "1", "10", "50400", 28, 14, 0, 0, false, "wait 164:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetParams({{"rank_reward_week_time", c.week}, {"rank_reward_clock_time", c.clock},
               {"rank_reward_can_get_duration", c.duration}});
    Ranking(5);
    SetClock(2026, 12, c.day, c.hour, c.minute, c.second);
    ASSERT_NE(OpenPanel(), nullptr);
    EXPECT_EQ(Panel()->isInRewardTime, c.in);
    EXPECT_EQ(Countdown(), c.countdown);
    EXPECT_EQ(Shown(Panel()->btnGet), c.in);
    // The panel is closed and given two frames to go, so that the next case opens one that reads
    // its own parameters and clock.
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

// The opposite switch: the button goes when the last second runs out, and the countdown turns to
// the opening in the next week.
TEST_F(WorldReward, TheWindowClosesByItselfAndThenCountsAWeek) {
  SetParams({{"rank_reward_week_time", "1"}, {"rank_reward_clock_time", "10"}, {"rank_reward_can_get_duration", "50400"}});
  Ranking(5);
  SetClock(2026, 12, 28, 13, 59, 59);
  ASSERT_NE(OpenPanel(), nullptr);
  EXPECT_EQ(Countdown(), "in 00:00:01");
  SetClock(2026, 12, 28, 14, 0, 0);
  h.Run(1.05);
  EXPECT_FALSE(Panel()->isInRewardTime);
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_EQ(Countdown(), "wait 164:00:00");
  // The countdown goes down from there, never up.
  SetClock(2026, 12, 28, 14, 0, 1);
  h.Run(1.0);
  EXPECT_EQ(Countdown(), "wait 163:59:59");
}

// The cells depend on the band the own rank falls into, while the badge or number shows the exact
// rank. Rank 10 is the upper edge of the band 4-10 and still gets its five cells.
TEST_F(WorldReward, TheOwnRankFillsTheCellsOfItsBandOrShowsNoReward) {
  struct Case {
    int rank;
    int cells;
    bool noReward;
    bool badge;
    const char* text;
  };
  // Rank 60 is ranked but earns nothing, and rank 0 stands for a player without an entry. Both
  // show the no-reward flag, but only the second reads "9999+".
  const std::vector<Case> cases = {
      {10, 5, false, false, "10"}, {60, 0, true, false, "60"}, {2, 1, false, true, ""},
      {0, 0, true, false, "9999+"},  // no own entry
  };
  SetClock(2026, 12, 28, 21);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    Ranking(c.rank);
    ASSERT_NE(OpenPanel(), nullptr);
    h.Step(kFrame, 2);
    EXPECT_EQ(FilledCells(), c.cells);
    EXPECT_EQ(Shown(Panel()->NoRewardFlag), c.noReward);
    if (c.rank == 0) {
      // Without an own entry the badge image is kept, shrunk to nothing.
      EXPECT_EQ(Panel()->imgRank->rectTransform()->sizeDelta, (engine::Vec2{0, 0}));
    } else {
      EXPECT_EQ(Panel()->imgRank->gameObject()->activeSelf(), c.badge);
    }
    // With a badge the number is not checked; the sprite name must carry the rank itself.
    if (c.badge) {
      ASSERT_TRUE(Panel()->imgRank->sprite);
      EXPECT_EQ(Panel()->imgRank->sprite->name, "rank2");
    } else {
      EXPECT_EQ(Panel()->txtRank->text(), c.text);
    }
    if (c.cells == 5) {
      EXPECT_EQ(Panel()->items[2]->itemId, 2);
    }
    // The top three cards from the list.
    EXPECT_EQ(Panel()->frontRankItems[0]->txtName->text(), "p1");
    EXPECT_EQ(Panel()->frontRankItems[2]->txtPower->text(), "98");
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

// With a single entry in the list, the second and third cards must fall back to their placeholder
// name and power.
TEST_F(WorldReward, EmptySeatsAndBandRowsWithBadgesOrRanges) {
  Ranking(5, 1);
  SetClock(2026, 12, 28, 21);
  ASSERT_NE(OpenPanel(), nullptr);
  EXPECT_EQ(Panel()->frontRankItems[0]->txtName->text(), "p1");
  EXPECT_EQ(Panel()->frontRankItems[1]->txtName->text(), "xu_wei_yi_dai");
  EXPECT_EQ(Panel()->frontRankItems[2]->txtPower->text(), "----");
  // The band rows are read only after the panel has had some time to build them.
  h.Run(0.3);
  std::vector<UIWxRankRewardItem*> rows;
  engine::GameObject* root = Panel()->rewardRoot.get();
  for (int i = 0; i < root->childCount(); ++i)
    if (auto* r = root->GetChild(i)->GetComponent<UIWxRankRewardItem>()) rows.push_back(r);
  // The count is asserted first because the checks below index into the rows.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0]->imgRank->gameObject()->activeSelf());
  EXPECT_FALSE(rows[0]->txtRank->gameObject()->activeSelf());
  ASSERT_TRUE(rows[0]->imgRank->sprite);
  EXPECT_EQ(rows[0]->imgRank->sprite->name, "rank1");
  EXPECT_FALSE(rows[2]->imgRank->gameObject()->activeSelf());
  // Only a band of a single rank gets a badge here; a wider band is written as its first and last
  // rank.
  EXPECT_EQ(rows[2]->txtRank->text(), "4-10");
  EXPECT_EQ(rows[1]->txtRank->text(), "2-3");
}

// Rank 4 lies in the band 4-10 and 11:00 lies inside the window, so the claim is allowed. Button,
// flag and tip must change in the same call, without a frame in between.
TEST_F(WorldReward, AClaimPaysOnceHidesTheButtonAndShowsTheClaimedFlag) {
  SetParams({{"rank_reward_week_time", "1"}, {"rank_reward_clock_time", "10"}, {"rank_reward_can_get_duration", "50400"}});
  Ranking(4);
  SetClock(2026, 12, 28, 11);
  ASSERT_NE(OpenPanel(), nullptr);
  ASSERT_TRUE(Shown(Panel()->btnGet));
  EXPECT_FALSE(Shown(Panel()->AlreadyGetFlag));
  const int64_t before = Ingots();
  Panel()->OnGetClick();
  EXPECT_EQ(Ingots(), before + 200);
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_TRUE(Shown(Panel()->AlreadyGetFlag));
  EXPECT_FALSE(Shown(Panel()->Tip));
  EXPECT_TRUE(ranks().IsGetRankReward());
  // Calling the handler directly gets past the hidden button, so the handler itself must refuse
  // the second claim.
  Panel()->OnGetClick();
  EXPECT_EQ(Ingots(), before + 200);
}

// The window is open, but rank 60 earns nothing. The tip then takes the button's place with
// another text than the "tip" shown while waiting.
TEST_F(WorldReward, InTheWindowWithoutARewardTheTipSaysSo) {
  SetParams({{"rank_reward_week_time", "1"}, {"rank_reward_clock_time", "10"}, {"rank_reward_can_get_duration", "50400"}});
  Ranking(60);
  SetClock(2026, 12, 28, 11);
  ASSERT_NE(OpenPanel(), nullptr);
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_TRUE(Shown(Panel()->Tip));
  EXPECT_EQ(Panel()->Tip->GetComponentInChildren<engine::Text>(true)->text(), "noreward");
}

}  // namespace
}  // namespace ranking_test
