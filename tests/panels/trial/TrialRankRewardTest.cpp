// The trial ranking reward: the claim window by boss and its countdown, the own rank and band,
// the band rows, and the claim on the server's clock.
#include "TrialRankWorld.h"

#include <algorithm>

#include "core/TimeTool.h"
#include "data/Currency.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/trial/UIZJShiLianRankRewardPanel.h"
#include "ui/UIItem.h"

namespace trialrank_test {
namespace {

// Opens the reward panel directly, without going through the ranking. The ranking it reads is
// therefore whatever StoreRanking put into the module beforehand.
class TrialRankReward : public TrialRankWorld {
 protected:
  UIZJShiLianRankRewardPanel* Panel() {
    engine::GameObject* p = Obj(kRewardPanel);
    return p ? p->GetComponent<UIZJShiLianRankRewardPanel>() : nullptr;
  }
  UIZJShiLianRankRewardPanel* OpenReward(int bossId = kJianZun) {
    Enter();
    OpenWithBoss(UIZJShiLianRankRewardPanel::kName, bossId);
    return Panel();
  }
  // Works without an open panel too. The two frames let the old panel go before the same path is
  // opened again.
  void Close() {
    if (Panel()) Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
  // Hides the path version of the base class, so in these tests Shown takes an object. It looks at
  // the object's own flag only; a hidden parent does not count, unlike in the base version.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  std::string Countdown() { return Panel()->txtTimeState->text(); }
  std::string TipText() { return Panel()->Tip->GetComponentInChildren<engine::Text>(true)->text(); }
  // The own reward cells as "id x count", in cell order, of the cells shown.
  std::vector<std::string> Cells(const std::vector<engine::Ref<UIItem>>& cells) {
    std::vector<std::string> out;
    for (const auto& c : cells)
      if (c && c->gameObject()->activeSelf()) out.push_back(std::to_string(c->Id()) + " x " + std::to_string(c->Cnt()));
    return out;
  }
  // Rows in child order, which is the order they were built in; other children are skipped.
  std::vector<UIZJShiLianRankRewardItem*> BandRows() {
    std::vector<UIZJShiLianRankRewardItem*> out;
    engine::GameObject* root = Panel()->rewardRoot.get();
    for (int i = 0; i < root->childCount(); ++i)
      if (auto* row = root->GetChild(i)->GetComponent<UIZJShiLianRankRewardItem>()) out.push_back(row);
    return out;
  }
  // The tests compare this before and after a claim, so the amounts a new player starts with do
  // not matter.
  int64_t Holds(int id) { return PlayerData::GetCurrency().GetValue(id); }
  // Toasts of one text (the payment's own gain toasts come between them).
  int Toasted(const std::string& text) { return static_cast<int>(std::count(toasts.begin(), toasts.end(), text)); }
  // The assertion ends this helper only, not the calling test. After a tap that failed, the test
  // runs on and its later checks fail too.
  void Tap() {
    ASSERT_TRUE(h.Tap(std::string(kRewardPanel) + "/AnimNode/My/btnGet"));
  }
  // Tuesday 10:00, 剑尊's reward day, with the player second of 剑尊's ranking, one full clear.
  void ReadyToClaim() {
    // Second place falls into the band 2-3, so a claim pays 14 of item 6 and 7 of item 12, and the
    // full clear adds 2 of item 9. The damage of 500 is there so that clearing it can be seen.
    SetClock(2026, 12, 29, 10);
    SetFullClears(1);
    trial().SetBossHurt(kJianZun, 500);
    StoreRanking(kJianZun, Board(3, 2));
  }
};

struct WindowCase {
  const char* name;
  int bossId;
  int year, month, day, hour, minute;
  bool inWindow;
  std::string countdown;
  std::string tip;  // outside the window, or in it without a reward
};

TEST_F(TrialRankReward, TheWindowIsTheDayAfterTheBossDayAndTheCountdownRunsToItsStartOrEnd) {
  // The countdown runs to the nearest edge of the window. Tuesday 10:00 leaves 14 hours to
  // midnight, and Monday 10:30 is 13:30 before the start. Wednesday 00:00 is already outside, so
  // the end is not part of the window, and the next Tuesday is six days away: 144 hours, written
  // as hours and not as days.
  const std::vector<WindowCase> cases = {
      {"剑尊 on its reward Tuesday", kJianZun, 2026, 12, 29, 10, 0, true, "in 14:00:00", ""},
      {"剑尊 on its own Monday", kJianZun, 2026, 12, 28, 10, 30, false, "wait 13:30:00", "zj_shilian_no_reward_time_tip"},
      {"剑尊 the day after the window", kJianZun, 2026, 12, 30, 0, 0, false, "wait 144:00:00", "zj_shilian_no_reward_time_tip"},
      {"枪尊 (Saturday) on Sunday", kQiangZun, 2027, 1, 3, 1, 0, true, "in 23:00:00", ""},
      {"枪尊 on its Saturday night", kQiangZun, 2027, 1, 2, 23, 0, false, "wait 01:00:00", "zj_shilian_no_reward_time_tip"},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(c.year, c.month, c.day, c.hour, c.minute);
    // Stored for the boss under test with rank 2, which has a band on each of these boards. The
    // claim button then depends on the window alone.
    StoreRanking(c.bossId, Board(3, 2));
    ASSERT_NE(OpenReward(c.bossId), nullptr);
    EXPECT_EQ(Panel()->isInRewardTime, c.inWindow);
    EXPECT_EQ(Countdown(), c.countdown);
    EXPECT_EQ(Shown(Panel()->btnGet), c.inWindow);
    EXPECT_EQ(Shown(Panel()->Tip), !c.tip.empty());
    if (!c.tip.empty()) {
      EXPECT_EQ(TipText(), c.tip);
    }
    Close();
  }
}

TEST_F(TrialRankReward, TheCountdownTicksOnScaledTimeAndTheWindowOpensByItselfAtMidnight) {
  // Two seconds before the window opens, so the countdown starts at 2.
  SetClock(2026, 12, 28, 23, 59, 58);
  StoreRanking(kJianZun, Board(3, 2));
  ASSERT_NE(OpenReward(), nullptr);
  EXPECT_EQ(Countdown(), "wait 00:00:02");
  EXPECT_FALSE(Shown(Panel()->btnGet));
  // Eleven steps of 0.1 s make 1.1 s: past the first whole second and well short of the next.
  h.Step(0.1f, 11);
  EXPECT_EQ(Countdown(), "wait 00:00:01");
  // Midnight on the game clock: the countdown's end reads it again.
  SetClock(2026, 12, 29, 0, 0, 0);
  // Together 2.2 s have passed, so the countdown of two seconds is over. Its end reads Tuesday
  // 00:00, where the full 24 hours of the window are left, and the claim appears without reopening
  // the panel.
  h.Step(0.1f, 11);
  EXPECT_TRUE(Panel()->isInRewardTime);
  EXPECT_EQ(Countdown(), "in 24:00:00");
  EXPECT_TRUE(Shown(Panel()->btnGet));
  EXPECT_FALSE(Shown(Panel()->Tip));
}

struct RankCase {
  const char* name;
  std::optional<RankData> ranking;
  // The boss the ranking is stored under; the panel is opened for 剑尊 in each case.
  int storedFor;
  std::string rankText;  // empty: the badge
  bool noRewardFlag, claim;
  std::vector<std::string> cells;
};

TEST_F(TrialRankReward, TheOwnRankShowsItsBandOrTheNoRewardState) {
  // Rank 3 is the upper end of the band 2-3 and rank 10 that of 4-10, so both ends belong to their
  // band. Rank 11 is still written as a number but earns nothing. First place in another boss's
  // ranking is treated like no ranking at all.
  const std::vector<RankCase> cases = {
      {"no ranking read", std::nullopt, 0, "9999+", true, false, {}},
      {"a ranking without an own row", Board(3, std::nullopt), kJianZun, "9999+", true, false, {}},
      {"first: every cell of the band", Board(3, 1), kJianZun, "", false, true,
       {"6 x 20", "12 x 10", "14 x 3", "15 x 3", "16 x 1"}},
      {"third, in the band 2-3", Board(3, 3), kJianZun, "", false, true, {"6 x 14", "12 x 7"}},
      {"tenth, the last band", Board(3, 10), kJianZun, "10", false, true, {"6 x 5"}},
      {"eleventh, past the bands", Board(3, 11), kJianZun, "11", true, false, {}},
      {"rank 0", Board(3, 0), kJianZun, "9999+", true, false, {}},
      {"far below", Board(3, 12000), kJianZun, "9999+", true, false, {}},
      {"first, but of 刀尊's ranking", Board(3, 1), kDaoZun, "9999+", true, false, {}},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 剑尊's reward day in each case, so a missing claim is due to the rank and not to the window.
    SetClock(2026, 12, 29, 10);
    // The module keeps its ranking after the panel closes, so the one of the case before has to
    // go.
    trial().player100ShiLianRank = nullptr;
    if (c.ranking) StoreRanking(c.storedFor, *c.ranking);
    ASSERT_NE(OpenReward(), nullptr);
    UIZJShiLianRankRewardPanel* p = Panel();
    if (c.rankText.empty()) {
      EXPECT_TRUE(p->imgRank->gameObject()->activeSelf());
      EXPECT_FALSE(p->txtRank->gameObject()->activeSelf());
    } else {
      EXPECT_TRUE(p->txtRank->gameObject()->activeSelf());
      EXPECT_EQ(p->txtRank->text(), c.rankText);
    }
    EXPECT_EQ(Shown(p->NoRewardFlag), c.noRewardFlag);
    EXPECT_EQ(Shown(p->btnGet), c.claim);
    EXPECT_EQ(Cells(p->items), c.cells);
    // With the window open, the tip and the claim button exclude each other: the tip stands
    // exactly where there is nothing to claim.
    EXPECT_EQ(Shown(p->Tip), !c.claim);
    if (!c.claim) {
      EXPECT_EQ(TipText(), "wx_rank_reward_noreward_tip_desc");
    }
    Close();
  }
}

TEST_F(TrialRankReward, TheTopThreeAreThisBossesOnly) {
  SetClock(2026, 12, 29, 10);
  // Two entries for three cards, so the third has to show the text for a vacant place.
  StoreRanking(kJianZun, Board(2, 5));
  ASSERT_NE(OpenReward(), nullptr);
  ASSERT_EQ(Panel()->frontRankItems.size(), 3u);
  EXPECT_EQ(Panel()->frontRankItems[0]->txtName->text(), "p1");
  EXPECT_EQ(Panel()->frontRankItems[1]->txtName->text(), "p2");
  EXPECT_EQ(Panel()->frontRankItems[2]->txtName->text(), "xu_wei_yi_dai");
  Close();

  StoreRanking(kDaoZun, Board(3, 1));
  ASSERT_NE(OpenReward(), nullptr);
  // Another boss's names must not appear. The three cards stay visible and show the vacant text
  // instead of being hidden.
  for (const auto& card : Panel()->frontRankItems) {
    EXPECT_EQ(card->txtName->text(), "xu_wei_yi_dai");
    EXPECT_TRUE(card->gameObject()->activeSelf());
  }
}

TEST_F(TrialRankReward, TheBandsOfTheBossBoardComeOneByOneBothEndsIncluded) {
  struct Case {
    int bossId;
    std::vector<std::string> ranks;  // "#N" for a badge, else the text
  };
  for (const Case& c : {Case{kJianZun, {"#1", "2-3", "4-10"}}, Case{kDaoZun, {"#1", "2-5"}},
                        Case{kQiangZun, {"#1", "2-20"}}}) {
    SCOPED_TRACE(c.bossId);
    SetClock(2026, 12, 29, 10);
    // No ranking is stored in this test: the band rows come from the boss's board and do not
    // depend on the own rank.
    ASSERT_NE(OpenReward(c.bossId), nullptr);
    size_t last = BandRows().size();
    // Twenty frames are far more than the longest board needs. The check inside the loop limits
    // the pace, the one after it the total.
    for (int frame = 0; frame < 20; ++frame) {
      h.Step(0.05f, 1);
      EXPECT_LE(BandRows().size(), last + 1);
      last = BandRows().size();
    }
    const auto rows = BandRows();
    ASSERT_EQ(rows.size(), c.ranks.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      // The first character decides between badge and text; a band of several ranks is written as
      // "from-to".
      const bool badge = c.ranks[i][0] == '#';
      EXPECT_EQ(rows[i]->imgRank->gameObject()->activeSelf(), badge) << i;
      EXPECT_EQ(rows[i]->txtRank->gameObject()->activeSelf(), !badge) << i;
      if (!badge) {
        EXPECT_EQ(rows[i]->txtRank->text(), c.ranks[i]);
      }
    }
    // The first band of board 1 lists its five pairs.
    if (c.bossId == kJianZun) {
      EXPECT_EQ(Cells(rows[0]->items).size(), 5u);
    }
    Close();
  }
}

TEST_F(TrialRankReward, TheBandListStandsStillWithTheGame) {
  SetClock(2026, 12, 29, 10);
  ASSERT_NE(OpenReward(), nullptr);
  engine::Time::SetTimeScale(0);
  // Opening steps frames of its own and may have built some rows already, so the check is that the
  // count stays the same, not that it is zero.
  const size_t before = BandRows().size();
  h.Step(0.05f, 20);
  EXPECT_EQ(BandRows().size(), before);
  // Fewer than three proves that rows were still due while the time stood still; otherwise the
  // unchanged count would prove nothing.
  EXPECT_LT(before, 3u);
  engine::Time::SetTimeScale(1);
  h.Step(0.05f, 10);
  EXPECT_EQ(BandRows().size(), 3u);
}

TEST_F(TrialRankReward, AFirstClaimPaysTheBandAndTheExtraStoresItsTimeAndClearsTheBest) {
  ReadyToClaim();
  ASSERT_NE(OpenReward(), nullptr);
  ASSERT_GT(trial().GetBossHurt(kJianZun), 0);
  // Taken before the tap, because the gains are checked as differences.
  const int64_t sword = Holds(6), ingots = Holds(12), wood = Holds(9);
  Tap();
  h.Step(kFrame, 2);
  EXPECT_EQ(Holds(6) - sword, 14);
  EXPECT_EQ(Holds(12) - ingots, 7);
  EXPECT_EQ(Holds(9) - wood, 2) << "the full-clear extra";
  EXPECT_TRUE(trial().IsGetRankReward());
  // The best damage starts again from zero once its reward is paid.
  EXPECT_EQ(trial().GetBossHurt(kJianZun), 0);
  // The stored time is that of the server's clock and decides about the next claim.
  EXPECT_EQ(trial().GetLastGetRewardDateTime(kJianZun), TimeTool::TimeToStr(DateTime(2026, 12, 29, 10, 0, 0)));
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_TRUE(Shown(Panel()->AlreadyGetFlag));
  EXPECT_FALSE(Shown(Panel()->loading));
  // A second claim on the same day only toasts.
  trial()._Data.isGetRankReward = false;
  Panel()->OnGetClick();
  h.Step(kFrame, 2);
  EXPECT_EQ(Holds(6) - sword, 14);
  EXPECT_EQ(Toasted("zuobi_time_get_reward_tip"), 1);
}

// The stored time of the last claim, whether a new one pays, and how many warnings reading that
// time logs.
struct LastClaimCase {
  const char* name;
  std::string last;
  bool pays;
  size_t warnings;
};

TEST_F(TrialRankReward, TheLastClaimOfThisBossMustLieAWholeDayBack) {
  const DateTime now(2026, 12, 29, 10, 0, 0);
  // The limit is a full 24 hours, not a change of date: one minute less is refused and exactly 24
  // hours pays. A time in the future gives a negative distance and is refused. A text that is no
  // time counts as never claimed, so a damaged save does not block the player, but it leaves a
  // warning.
  const std::vector<LastClaimCase> cases = {
      {"never claimed", "", true, 0},
      {"23 h 59 min ago", TimeTool::TimeToStr(now.AddSeconds(-(23 * 3600 + 59 * 60))), false, 0},
      {"24 h ago", TimeTool::TimeToStr(now.AddSeconds(-24 * 3600)), true, 0},
      {"a week ago", TimeTool::TimeToStr(now.AddSeconds(-7 * 86400)), true, 0},
      {"in the future (clock set back)", TimeTool::TimeToStr(now.AddSeconds(3 * 86400)), false, 0},
      {"unreadable", "not a time", true, 1},
  };
  for (const LastClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadyToClaim();
    // The case before left the flag set, and with it the panel would show the reward as already
    // taken.
    trial()._Data.isGetRankReward = false;
    // Written into the boss's own entry, because each boss keeps its own last claim.
    for (auto& boss : trial()._Data.bossHurt)
      if (boss->bossId == kJianZun) boss->lastGetRewardTime = c.last;
    // Toasts and log lines pile up over the cases, so both are emptied to count those of this case
    // only.
    toasts.clear();
    h.log().Clear();
    ASSERT_NE(OpenReward(), nullptr);
    const int64_t sword = Holds(6);
    Tap();
    h.Step(kFrame, 2);
    EXPECT_EQ(Holds(6) - sword, c.pays ? 14 : 0);
    // Paid or refused, the day counts as claimed.
    EXPECT_TRUE(trial().IsGetRankReward());
    EXPECT_EQ(Toasted("zuobi_time_get_reward_tip"), c.pays ? 0 : 1);
    if (!c.pays) {
      EXPECT_EQ(trial().GetLastGetRewardDateTime(kJianZun), c.last) << "a refusal keeps the last claim";
    }
    EXPECT_EQ(h.log().Count("does not read"), c.warnings);
    EXPECT_TRUE(Shown(Panel()->AlreadyGetFlag));
    Close();
  }
}

TEST_F(TrialRankReward, OffTheRewardDayTheClaimToastsAndTheStateIsReadAgain) {
  ReadyToClaim();
  ASSERT_NE(OpenReward(), nullptr);
  ASSERT_TRUE(Shown(Panel()->btnGet));
  // The server's clock says the window closed while the panel stood open.
  SetClock(2026, 12, 30, 0, 0, 5);
  const int64_t sword = Holds(6);
  Tap();
  h.Step(kFrame, 2);
  EXPECT_EQ(Toasted("zuobi_time_get_reward_tip"), 1);
  EXPECT_EQ(Holds(6), sword);
  // Unlike a refusal for a claim too recent, one outside the window does not mark the reward as
  // taken.
  EXPECT_FALSE(trial().IsGetRankReward());
  EXPECT_FALSE(Panel()->isInRewardTime);
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_EQ(TipText(), "zj_shilian_no_reward_time_tip");
}

TEST_F(TrialRankReward, TwoTapsBeforeTheAnswerPayOnce) {
  ReadyToClaim();
  fake().biTimeAnswer = FakePlatform::TimeAnswer::After;
  // Half a second leaves room for both taps before the first answer.
  fake().biTimeDelay = 0.5;
  ASSERT_NE(OpenReward(), nullptr);
  const int64_t sword = Holds(6);
  Tap();
  Tap();
  // The second tap is not held back and sends its own request. The first answer pays; the second
  // meets the claim just made and is refused with the toast.
  EXPECT_EQ(fake().biTimeRequests, 2);
  h.Run(1.0);
  EXPECT_EQ(Holds(6) - sword, 14);
  EXPECT_EQ(Toasted("zuobi_time_get_reward_tip"), 1);
}

TEST_F(TrialRankReward, ASlowServerTimeToastsBusyKeepsLoadingAndStillClaims) {
  ReadyToClaim();
  fake().biTimeAnswer = FakePlatform::TimeAnswer::After;
  // Longer than the wait after which the busy toast comes, which the runs below place between 1.9
  // s and 2.2 s.
  fake().biTimeDelay = 3.0;
  ASSERT_NE(OpenReward(), nullptr);
  const int64_t sword = Holds(6);
  Tap();
  h.Run(1.9);
  EXPECT_EQ(Toasted("web_buzy"), 0);
  EXPECT_TRUE(Shown(Panel()->loading));
  EXPECT_FALSE(Panel()->isCheckWebTime);
  h.Run(0.3);
  EXPECT_EQ(Toasted("web_buzy"), 1);
  // The toast only informs: the request goes on, and the answer after 3 s still pays and ends the
  // loading state.
  EXPECT_TRUE(Shown(Panel()->loading));
  EXPECT_EQ(Holds(6), sword);
  h.Run(1.0);
  EXPECT_FALSE(Shown(Panel()->loading));
  EXPECT_TRUE(Panel()->isCheckWebTime);
  EXPECT_EQ(Holds(6) - sword, 14);
}

TEST_F(TrialRankReward, AServerTimeThatNeverAnswersLeavesLoadingAndPaysNothing) {
  ReadyToClaim();
  fake().biTimeAnswer = FakePlatform::TimeAnswer::Never;
  ASSERT_NE(OpenReward(), nullptr);
  const int64_t sword = Holds(6);
  Tap();
  // Long past the busy toast. Without an answer nothing is decided, so the reward is neither paid
  // nor marked as taken.
  h.Run(5.0);
  EXPECT_TRUE(Shown(Panel()->loading));
  EXPECT_EQ(Holds(6), sword);
  EXPECT_FALSE(trial().IsGetRankReward());
}

TEST_F(TrialRankReward, AnotherBossesRankingOffersNoClaimAndTheModuleRefusesOne) {
  SetClock(2026, 12, 29, 10);
  SetFullClears(1);
  StoreRanking(kDaoZun, Board(3, 1));
  ASSERT_NE(OpenReward(), nullptr);
  EXPECT_EQ(Panel()->txtRank->text(), "9999+");
  EXPECT_FALSE(Shown(Panel()->btnGet));
  EXPECT_TRUE(Shown(Panel()->NoRewardFlag));
  const int64_t blade = Holds(7), sword = Holds(6);
  // Called directly because the button is hidden. The refusal has to come from the module, which
  // compares the boss of the stored ranking with the one claimed for.
  Panel()->OnGetClick();
  h.Step(kFrame, 2);
  EXPECT_EQ(Holds(7), blade);
  EXPECT_EQ(Holds(6), sword);
  EXPECT_FALSE(trial().IsGetRankReward());
}

}  // namespace
}  // namespace trialrank_test
