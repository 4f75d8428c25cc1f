// The tournament and regional reward panels: the whole reward day with its countdowns, the
// claim on the server's clock, the regional value condition and the band rows.
#include "LeagueWorld.h"

#include "core/UIOpenPanelMgr.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiRankRewardPanel.h"
#include "panels/tournament/UIWuLinDaHuiRankRewardPanel.h"
#include "ui/UIItem.h"

namespace league_test {
namespace {

// Both panels are reached through WeeklyRankRewardPanel, so a test can run the same checks over
// the two kinds and differ only in name and expected numbers.
enum class Kind { Tournament, Regional };
const char* NameOf(Kind k) { return k == Kind::Tournament ? "UIWuLinDaHuiRankRewardPanel" : "UIShiLiRankRewardPanel"; }

class RankRewardPanels : public LeagueWorld {
 protected:
  RankRewardPanels() { SetProgress(1, 3); }
  // Looks the panel up afresh on each call and gives null once it is gone, so no pointer is
  // carried over from one opening to the next.
  WeeklyRankRewardPanel* Panel(Kind k) {
    engine::GameObject* p = Obj(PanelPath(NameOf(k)));
    return p ? p->GetComponent<WeeklyRankRewardPanel>() : nullptr;
  }
  // Opens the panel of `k` with the player at `rank` (the tournament's downloaded own entry,
  // or the regional place the list hands over) and a shown regional value of `value`.
  WeeklyRankRewardPanel* OpenReward(Kind k, int rank, int value = 10) {
    auto ranking = std::make_shared<RankData>();
    ranking->list.push_back(Row(1, 50, "p1"));
    // A rank of 0 leaves the own entry unset, while the list still holds p1. The ranking then
    // exists but the player is not in it.
    if (rank > 0) ranking->me = Row(rank, 5, "me");
    // The ranking goes straight into the tournament data before the panel opens, so no download
    // has to run first.
    tournament().SetPlayer100Rank(ranking);
    region()._Data.shiliValue_show = value;
    Enter();
    UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
    if (!panels) return nullptr;
    if (k == Kind::Tournament) {
      panels->NoBlurOpenPanelCall(NameOf(k), nullptr);
    } else {
      // The regional panel is told its rank through the open callback, whereas the tournament
      // panel finds its own in the ranking stored above.
      panels->NoBlurOpenPanelCall(NameOf(k), [rank](engine::GameObject* p) {
        if (auto* reward = p ? p->GetComponent<UIShiLiRankRewardPanel>() : nullptr) reward->Init(rank);
      });
    }
    h.StepUntil([&] { return Panel(k) != nullptr; }, 3);
    Frames(2);
    return Panel(k);
  }
  // Does nothing to a panel that is already gone. The two frames let the destruction finish, so
  // the next OpenReward cannot find the old panel and return it.
  void Close(Kind k) {
    if (Panel(k)) Panel(k)->DeleteMy();
    Frames(2);
  }
  std::string Countdown(Kind k) { return Panel(k)->txtTimeState->text(); }
  int FilledCells(Kind k) {
    int n = 0;
    // Cells are counted by being active, so a cell that exists but is hidden for lack of a reward
    // does not count.
    for (auto& c : Panel(k)->items) n += c && c->gameObject()->activeSelf();
    return n;
  }
  // The true argument includes inactive children, so the text can be read even while the label is
  // hidden.
  std::string TipText(Kind k) { return Panel(k)->Tip->GetComponentInChildren<engine::Text>(true)->text(); }
  // Calls the click handler directly instead of tapping, so a claim can be tried while the button
  // is hidden, as the repeated claim below does.
  void Claim(Kind k) {
    Panel(k)->OnGetClick();
    Frames(1);
  }
};

const std::vector<Kind> kBoth = {Kind::Tournament, Kind::Regional};

// The window is the whole calendar day. Inside it the countdown runs to the coming midnight,
// outside it to the midnight that starts the next reward day.
TEST_F(RankRewardPanels, TheWholeRewardDayIsTheWindowAndTheCountdownRunsToItsEdge) {
  struct Case {
    const char* what;
    std::string week;
    int month, day, hour, minute;
    bool in;
    const char* countdown;
  };
  // Hours are not folded into days. From Tuesday 12:00 to the next Monday 00:00 is half a day plus
  // five days, 12 + 120 = 132 hours. Monday at 10:00 has 14 hours left until its own end.
  const std::vector<Case> cases = {
      {"Monday morning of a Monday reward", "1", 12, 28, 10, 0, true, "in 14:00:00"},
      {"Tuesday noon waits for next Monday", "1", 12, 29, 12, 0, false, "wait 132:00:00"},
      {"Sunday night waits for Monday", "1", 12, 27, 23, 30, false, "wait 00:30:00"},
      {"day 7 is Sunday", "7", 12, 27, 23, 0, true, "in 01:00:00"},
      {"day 7 on Saturday waits for Sunday", "7", 12, 26, 22, 0, false, "wait 02:00:00"},
  };
  for (Kind k : kBoth) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(NameOf(k)) + ": " + c.what);
      // Both keys go into one call, because a second SetParams would return the first to its
      // fixture value. They are loaded before the panel opens and works out its window.
      SetParams({{"wulin_dahui_reward_week", c.week}, {"shili_reward_week", c.week}});
      SetClock(2026, c.month, c.day, c.hour, c.minute);
      ASSERT_NE(OpenReward(k, 2), nullptr);
      EXPECT_EQ(Panel(k)->isInRewardTime, c.in);
      EXPECT_EQ(Countdown(k), c.countdown);
      // With rank 2 there is a reward to claim, so the button and the tip exclude each other
      // purely by the window.
      EXPECT_EQ(Shown(Panel(k)->btnGet), c.in);
      EXPECT_EQ(Shown(Panel(k)->Tip), !c.in);
      Close(k);
    }
  }
}

TEST_F(RankRewardPanels, AtMidnightThePanelLeavesTheWindowByItself) {
  for (Kind k : kBoth) {
    SCOPED_TRACE(NameOf(k));
    SetClock(2026, 12, 28, 23, 59, 58);
    ASSERT_NE(OpenReward(k, 2), nullptr);
    EXPECT_EQ(Countdown(k), "in 00:00:02");
    // The platform's clock is moved to midnight first, so that when the panel's two seconds run
    // out it finds Tuesday. The extra 0.05 seconds carry it past the edge.
    SetClock(2026, 12, 29, 0, 0, 0);
    h.Run(2.05);
    EXPECT_FALSE(Panel(k)->isInRewardTime);
    EXPECT_FALSE(Shown(Panel(k)->btnGet));
    // From Tuesday 00:00 to the next Monday 00:00 is six full days, 6 * 24 = 144 hours.
    EXPECT_EQ(Countdown(k), "wait 144:00:00");
    Close(k);
  }
}

TEST_F(RankRewardPanels, AClaimWaitsForTheServersClockAndALateAnswerStillPays) {
  struct Case {
    Kind kind;
    int64_t pays;  // ingots of band 2-3
  };
  for (const auto& c : std::vector<Case>{{Kind::Tournament, 300}, {Kind::Regional, 200}}) {
    SCOPED_TRACE(NameOf(c.kind));
    SetClock(2026, 12, 28, 10);
    // Time requests are held from here on, so the claim stays pending until the test releases the
    // answer.
    fake().timeHow = LeaguePlatform::How::Later;
    ASSERT_NE(OpenReward(c.kind, 2), nullptr);
    const int64_t before = Ingots();
    // Cleared after the opening, so that the journal shows only what the claims ask for.
    fake().journal.clear();
    toasts.clear();
    Claim(c.kind);
    EXPECT_TRUE(Shown(Panel(c.kind)->loading));
    EXPECT_FALSE(Panel(c.kind)->isCheckWebTime);
    // A second tap while the answer is awaited asks nothing more.
    Claim(c.kind);
    EXPECT_EQ(fake().journal, (std::vector<std::string>{"time"}));
    // The two claims have already stepped one frame each, about 0.03 seconds. This run ends at
    // roughly 1.93 seconds and the next at 2.13, which places the busy toast at about two seconds
    // after the first claim.
    h.Run(1.9);
    EXPECT_TRUE(toasts.empty());
    h.Run(0.2);
    EXPECT_EQ(toasts, (std::vector<std::string>{"web_buzy"}));
    // The busy toast does not abandon the request: loading stays on, nothing has been paid, and
    // the answer released below still counts.
    EXPECT_TRUE(Shown(Panel(c.kind)->loading));
    EXPECT_EQ(Ingots(), before);
    fake().Release("time");
    Frames(1);
    EXPECT_TRUE(Panel(c.kind)->isCheckWebTime);
    EXPECT_FALSE(Shown(Panel(c.kind)->loading));
    EXPECT_EQ(Ingots(), before + c.pays);
    EXPECT_FALSE(Shown(Panel(c.kind)->btnGet));
    EXPECT_TRUE(Shown(Panel(c.kind)->AlreadyGetFlag));
    // Claimed in this window: a further claim is refused and pays nothing.
    fake().timeHow = LeaguePlatform::How::AtOnce;
    toasts.clear();
    // The time is now answered at once, so this refusal comes from the claim already made and not
    // from a missing answer.
    Claim(c.kind);
    EXPECT_EQ(Ingots(), before + c.pays);
    EXPECT_EQ(toasts, (std::vector<std::string>{"zuobi_time_get_reward_tip"}));
    EXPECT_FALSE(Shown(Panel(c.kind)->btnGet));
    Close(c.kind);
    // The claim time lives in the player data and outlasts the panel. Both are set to -1 so that
    // the next kind does not start as already claimed.
    region()._Data.lastGetRewardTime = -1;
    tournament()._Data.lastGetRewardTime = -1;
  }
}

TEST_F(RankRewardPanels, ADayTheServerRefusesToastsAndRefreshes) {
  for (Kind k : kBoth) {
    SCOPED_TRACE(NameOf(k));
    SetClock(2026, 12, 28, 23, 59, 59);
    ASSERT_NE(OpenReward(k, 2), nullptr);
    ASSERT_TRUE(Shown(Panel(k)->btnGet));
    const int64_t before = Ingots();
    toasts.clear();
    // The server's clock has passed midnight already.
    SetClock(2026, 12, 29, 0, 0, 5);
    // Claim steps a single frame, about 0.017 seconds, while the panel's own countdown still has a
    // second to go. The window therefore closes because of the refused answer and not because the
    // countdown ended.
    Claim(k);
    EXPECT_EQ(toasts, (std::vector<std::string>{"zuobi_time_get_reward_tip"}));
    EXPECT_EQ(Ingots(), before);
    EXPECT_FALSE(Panel(k)->isInRewardTime);
    EXPECT_FALSE(Shown(Panel(k)->btnGet));
    Close(k);
  }
}

TEST_F(RankRewardPanels, OnASundayRewardDayOfSevenTheClaimPays) {
  // A reward day of 7 has to match Sunday in the claim check as well as in the display, so this
  // test pays out a reward where the window test only looks at the countdown.
  SetParams({{"wulin_dahui_reward_week", "7"}, {"shili_reward_week", "7"}});
  for (Kind k : kBoth) {
    SCOPED_TRACE(NameOf(k));
    SetClock(2026, 12, 27, 15);
    ASSERT_NE(OpenReward(k, 1), nullptr);
    const int64_t before = Ingots();
    Claim(k);
    // Only an increase is required; the exact sums are checked for band 2-3 in the test with the
    // late answer.
    EXPECT_GT(Ingots(), before);
    EXPECT_TRUE(Shown(Panel(k)->AlreadyGetFlag));
    Close(k);
  }
}

TEST_F(RankRewardPanels, AnAnswerForAClosedPanelClaimsNothing) {
  for (Kind k : kBoth) {
    SCOPED_TRACE(NameOf(k));
    SetClock(2026, 12, 28, 10);
    fake().timeHow = LeaguePlatform::How::Later;
    ASSERT_NE(OpenReward(k, 2), nullptr);
    const int64_t before = Ingots();
    Claim(k);
    Close(k);
    toasts.clear();
    // The held callback outlives the panel that asked, so running it now shows that an answer
    // without its panel changes nothing.
    fake().Release("time");
    // 2.5 seconds is longer than the wait before the busy toast, so a timer left behind by the
    // closed panel would show up here as well.
    h.Run(2.5);
    EXPECT_EQ(Ingots(), before);
    EXPECT_TRUE(toasts.empty());
    fake().timeHow = LeaguePlatform::How::AtOnce;
  }
}

TEST_F(RankRewardPanels, TheRegionalRewardNeedsAShownValue) {
  struct Case {
    int rank, value;
    bool button, noReward;
    const char* noRewardText;
    bool inRankNoReward, tip;
    int cells;
  };
  // Rank 2 lies in a band, so without a value it gets its own text and flag. Rank 9 lies beyond
  // the last regional band, which is place 4, and reads "no_reward" whatever the value. The two
  // values for rank 9 show that the band is decided first.
  const std::vector<Case> cases = {
      {2, 0, false, true, "shi_li_tip1", true, false, 0},
      {2, 10, true, false, nullptr, false, false, 1},
      {1, 10, true, false, nullptr, false, false, 2},
      {9, 10, false, true, "no_reward", false, true, 0},
      {9, 0, false, true, "no_reward", false, true, 0},
  };
  SetClock(2026, 12, 28, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " " + std::to_string(c.value));
    ASSERT_NE(OpenReward(Kind::Regional, c.rank, c.value), nullptr);
    // The cast holds because the panel was found under the regional panel's name.
    auto* p = static_cast<UIShiLiRankRewardPanel*>(Panel(Kind::Regional));
    EXPECT_EQ(p->myZoneRank, c.rank);
    EXPECT_EQ(Shown(p->btnGet), c.button);
    EXPECT_EQ(Shown(p->NoRewardFlag), c.noReward);
    // A null text marks a case in which the flag is hidden, so its wording is not compared.
    if (c.noRewardText) EXPECT_EQ(p->NoRewardFlag->GetComponentInChildren<engine::Text>(true)->text(), c.noRewardText);
    EXPECT_EQ(Shown(p->InRankNoRewardFlag), c.inRankNoReward);
    EXPECT_EQ(Shown(p->Tip), c.tip);
    if (c.tip) EXPECT_EQ(TipText(Kind::Regional), "noreward");
    EXPECT_EQ(FilledCells(Kind::Regional), c.cells);
    Close(Kind::Regional);
  }
  // Outside the window the flag of a missing value is not shown; the tip says when it opens.
  SetClock(2026, 12, 29, 10);
  // Same rank and value as the first case above, only a day later, so the differences come from
  // the window alone.
  ASSERT_NE(OpenReward(Kind::Regional, 2, 0), nullptr);
  auto* p = static_cast<UIShiLiRankRewardPanel*>(Panel(Kind::Regional));
  EXPECT_FALSE(Shown(p->InRankNoRewardFlag));
  EXPECT_EQ(TipText(Kind::Regional), "tip");
}

TEST_F(RankRewardPanels, TheTournamentWithoutAnOwnEntryOffersNothing) {
  // A Monday, so the window is open and the missing button can only be due to the missing own
  // entry.
  SetClock(2026, 12, 28, 10);
  ASSERT_NE(OpenReward(Kind::Tournament, 0), nullptr);
  WeeklyRankRewardPanel* p = Panel(Kind::Tournament);
  EXPECT_EQ(p->txtRank->text(), "9999+");
  EXPECT_TRUE(Shown(p->NoRewardFlag));
  EXPECT_FALSE(Shown(p->btnGet));
  EXPECT_EQ(TipText(Kind::Tournament), "noreward");
}

TEST_F(RankRewardPanels, BandRowsShowABadgeForOnePlaceAndARangeOtherwise) {
  SetClock(2026, 12, 28, 10);
  for (Kind k : kBoth) {
    SCOPED_TRACE(NameOf(k));
    ASSERT_NE(OpenReward(k, 2), nullptr);
    // Rows are added over several frames, and loadIndex reaching loadLen marks the last one.
    // Counting children earlier would see a partial list.
    h.StepUntil([&] { return Panel(k)->loadIndex >= Panel(k)->loadLen; }, 3);
    // The badge of the last row is loaded in a later frame.
    Frames(3);
    engine::GameObject* root = Panel(k)->rewardRoot.get();
    ASSERT_EQ(root->childCount(), Panel(k)->loadLen);
    std::vector<std::string> looks;
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* row = root->GetChild(i)->transform();
      auto* img = row->Find("imgRank")->gameObject()->GetComponent<engine::Image>();
      auto* txt = row->Find("txtRank")->gameObject()->GetComponent<engine::Text>();
      // Each row is reduced to one string: the badge's sprite name if the image is active,
      // otherwise the range text. An active badge without a sprite gives "?", so a picture that
      // has not arrived fails the comparison visibly.
      looks.push_back(img->gameObject()->activeSelf() ? (img->sprite ? img->sprite->name : "?") : txt->text());
    }
    // The ranking fixture's bands for the tournament, the league fixture's for the regions.
    const std::vector<std::string> expected =
        k == Kind::Tournament ? std::vector<std::string>{"rank1", "2-3", "4-10", "11-50"}
                              : std::vector<std::string>{"rank1", "2-3", "rank4"};
    // The regional bands end with place 4 alone, which therefore gets a badge, while the
    // tournament's third band spans 4-10 and is written out.
    EXPECT_EQ(looks, expected);
    Close(k);
  }
}

}  // namespace
}  // namespace league_test
