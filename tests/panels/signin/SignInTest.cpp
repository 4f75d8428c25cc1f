// The seven-day sign-in: the day cells, the claim on the server's clock (once per calendar
// day, the busy toast, two taps before the answer), the rewards paid and the subscription.
#include "../offline/OfflineWorld.h"
#include "core/TimeTool.h"
#include "engine/ui/RichText.h"
#include "panels/signin/UIQiriItem.h"
#include "panels/signin/UIQiriqiandaoPanel.h"

namespace offline_test {
namespace {

constexpr const char* kSignIn = "UIQitiandengluPanel";
const std::string kPath = std::string(kPanels) + "/" + kSignIn;
const std::string kClaim = kPath + "/BG/normalBtn";

std::string Day(int d) { return kPath + "/BG/Days/Day" + std::to_string(d); }

// Opens the sign-in the way a player does, by its entry button, and claims by tapping. A failed
// ASSERT in Open or Claim only leaves that helper, and the test body carries on after it.
class SignIn : public OfflineWorld {
 protected:
  void SetUp() override { SetNewPlayer(false); }
  // The screen without an offline reward, the sign-in opened through its entry.
  void Open() {
    PlantReward(0, 0, 0, 0);
    // The flag has to be up while the scene starts and down again before the tap, since the tap
    // should find an ordinary player.
    SetNewPlayer(true);  // no panel by itself: the test opens it
    Enter();
    SetNewPlayer(false);
    ASSERT_TRUE(h.Tap(kSignInBtn));
    h.Step(kFrame, 4);
    ASSERT_NE(Panel(kSignIn), nullptr);
  }
  UIQiriqiandaoPanel* panel() { return Comp<UIQiriqiandaoPanel>(kPath); }
  // One frame is enough for the claim to finish when the fake platform answers the time request at
  // once; with holdTime set, it stays pending until AnswerTime.
  void Claim() {
    ASSERT_TRUE(h.Tap(kClaim));
    h.Step(kFrame);
  }
  std::string Stamp(const DateTime& t) { return TimeTool::TimeToStr(t); }
};

TEST_F(SignIn, PastDaysAreClaimedTodayIsCurrentAndClaimedOnceTaken) {
  SetSignInDay(3, true);
  Open();
  for (int d = 1; d <= 7; ++d) {
    SCOPED_TRACE(d);
    // With day 3 current, days 1 and 2 carry the claimed mark and days 3 to 7 do not.
    EXPECT_EQ(Shown(Day(d) + "/lingqu"), d < 3);
    EXPECT_EQ(Shown(Day(d) + "/CurDayObj"), d == 3);
  }
  EXPECT_TRUE(Shown(kClaim));
  EXPECT_FALSE(Shown(kPath + "/BG/yilingquBtn"));
  EXPECT_EQ(TextOf(Day(1) + "/NameShow"), "第一天");
  Claim();
  EXPECT_TRUE(Shown(Day(3) + "/lingqu"));
  // The claimed mark joins the current-day mark on day 3 and does not replace it.
  EXPECT_TRUE(Shown(Day(3) + "/CurDayObj"));
  EXPECT_FALSE(Shown(Day(4) + "/lingqu"));
  EXPECT_FALSE(Shown(kClaim));
  EXPECT_TRUE(Shown(kPath + "/BG/yilingquBtn"));
  // The claim never moves the day on.
  EXPECT_EQ(signIn().GetCurDay(), 3);
}

TEST_F(SignIn, ASecondRewardWithoutAnIdOrACountHidesItsCell) {
  SetSignInDay(1, true);
  Open();
  EXPECT_TRUE(Shown(Day(1) + "/Prop2"));  // 2 of id 14
  EXPECT_FALSE(Shown(Day(2) + "/Prop2"));  // count 0
  EXPECT_FALSE(Shown(Day(3) + "/Prop2"));  // id 0
  EXPECT_FALSE(Shown(Day(5) + "/Prop2"));  // neither
  EXPECT_TRUE(Shown(Day(2) + "/Prop1"));
}

// One day's expected payment. A gain of 0 checks that the holding stays unchanged, and the toasts
// are compared in order with their markup stripped.
struct PayCase {
  const char* name;
  int day;
  std::vector<std::pair<int, int64_t>> gains;  // id, amount added
  std::vector<std::string> toasts;
};

TEST_F(SignIn, TheFirstClaimEverPaysTheDaysRewardsWithTheirToasts) {
  const PayCase cases[] = {
      {"silver and a currency", 1, {{1, 50000}, {14, 2}}, {"获得银两+5万", "获得笔+2"}},
      // Three pieces of an item: three added, toasted by name without a count.
      {"an item of three pieces, the second of count 0 unpaid", 2, {{18001, 3}, {14, 0}}, {"获得铁矿"}},
      {"a second reward of id 0 unpaid", 3, {{1, 300}}, {"获得银两+300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so the previous case's claim time has to go; otherwise the next
    // claim would fall on the same date and be refused.
    signIn()._Data.lastGetRewardDateTime.clear();
    SetSignInDay(c.day, true);
    // Gains are measured as differences because the balances carry over: the silver paid for day 1
    // is still held when day 3 is claimed.
    std::vector<int64_t> before;
    for (auto& [id, n] : c.gains) before.push_back(Held(id));
    Open();
    recorder->Clear();
    Claim();
    for (size_t i = 0; i < c.gains.size(); ++i) EXPECT_EQ(Held(c.gains[i].first), before[i] + c.gains[i].second);
    // This has to stop the test on a mismatch, since the loop below indexes toasts() by the
    // expected count.
    ASSERT_EQ(toasts().size(), c.toasts.size());
    for (size_t i = 0; i < c.toasts.size(); ++i) EXPECT_EQ(engine::StripRichText(toasts()[i]), c.toasts[i]);
    EXPECT_EQ(signIn().GetAwardCnt(), 0);
    EXPECT_EQ(signIn()._Data.lastDay, c.day);
    EXPECT_EQ(signIn().GetLastGetRewardDateTime(), "3/7/2024 9:05:01 PM");
  }
}

// The last claim is about 21 hours old, from 11:59:59 PM on the 6th to 9:05:01 PM on the 7th. It
// pays all the same, because the calendar date decides and not a span of 24 hours.
TEST_F(SignIn, AClaimOnTheDayAfterTheLastPaysAndStoresTheNewTime) {
  signIn()._Data.lastGetRewardDateTime = "3/6/2024 11:59:59 PM";
  signIn()._Data.lastDay = 3;
  SetSignInDay(4, true);
  const int64_t silver = Held(1);
  Open();
  Claim();
  EXPECT_EQ(Held(1), silver + 400);
  EXPECT_EQ(signIn().GetLastGetRewardDateTime(), Stamp(*fake().now));
  EXPECT_EQ(signIn()._Data.lastDay, 4);
}

// The mirror case: 13 hours have passed since 8:00:00 AM, but the date is the same. The refusal
// also returns the current day from 4 to the stored lastDay, 3, so the page shows day 3 as
// claimed.
TEST_F(SignIn, AClaimOnTheDateOfTheLastIsRefusedAndSetsTheDayBack) {
  // The day counter moved on (a clock set forward and back) without a new date.
  signIn()._Data.lastGetRewardDateTime = "3/7/2024 8:00:00 AM";
  signIn()._Data.lastDay = 3;
  SetSignInDay(4, true);
  const int64_t silver = Held(1);
  Open();
  recorder->Clear();
  Claim();
  EXPECT_EQ(Held(1), silver);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"已领"}));
  EXPECT_EQ(signIn().GetAwardCnt(), 0);
  EXPECT_EQ(signIn().GetCurDay(), 3);
  EXPECT_TRUE(Shown(kPath + "/BG/yilingquBtn"));
  EXPECT_TRUE(Shown(Day(3) + "/lingqu"));
  EXPECT_FALSE(Shown(Day(4) + "/CurDayObj"));
}

TEST_F(SignIn, AStoredClaimTimeThatIsNoDateCountsAsNoneWithAWarning) {
  // The first text has no date shape at all; the second has the right shape but a month and a day
  // out of range.
  for (const char* bad : {"yesterday", "13/45/2024 1:00:00 PM"}) {
    SCOPED_TRACE(bad);
    signIn()._Data.lastGetRewardDateTime = bad;
    SetSignInDay(5, true);
    const int64_t silver = Held(1);
    Open();
    Claim();
    EXPECT_EQ(Held(1), silver + 500);
    EXPECT_TRUE(h.log().Contains("counted as none"));
    EXPECT_EQ(signIn().GetLastGetRewardDateTime(), "3/7/2024 9:05:01 PM");
  }
}

// The check for a repeated claim falls when the answer arrives, not at the tap. Both taps send a
// request, the first answer pays and stores the date, and the second finds that date and is
// refused.
TEST_F(SignIn, TwoTapsBeforeTheAnswerPayOnceAndTheSecondIsRefused) {
  SetSignInDay(1, true);
  const int64_t silver = Held(1);
  Open();
  fake().holdTime = true;
  Claim();
  Claim();
  ASSERT_EQ(fake().timeRequests.size(), 2u);
  // Cleared after the taps and before the answers, so that the last toast can only come from an
  // answer.
  recorder->Clear();
  fake().AnswerTime();
  EXPECT_EQ(Held(1), silver + 50000);
  fake().AnswerTime();
  EXPECT_EQ(Held(1), silver + 50000);
  ASSERT_FALSE(toasts().empty());
  EXPECT_EQ(toasts().back(), "已领");
  EXPECT_EQ(signIn().GetAwardCnt(), 0);
  EXPECT_EQ(signIn().GetCurDay(), 1);
}

TEST_F(SignIn, WithoutAnAnswerTheBusyToastComesAtTwoSecondsAndTheIndicatorWaits) {
  SetSignInDay(1, true);
  Open();
  fake().holdTime = true;
  recorder->Clear();
  Claim();
  EXPECT_TRUE(Shown(kPath + "/BG/loading"));
  // The flag is down while a request is pending and comes back up with the answer, together with
  // the indicator's hiding.
  EXPECT_FALSE(panel()->isCheckWebTime);
  // Claim has already run one frame, so this ends at about 1.92 seconds and the next run at about
  // 2.12, on either side of the two-second limit.
  h.Run(1.9);
  EXPECT_TRUE(toasts().empty());
  h.Run(0.2);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"忙"}));
  EXPECT_TRUE(Shown(kPath + "/BG/loading"));
  // A late answer still pays.
  const int64_t silver = Held(1);
  fake().AnswerTime();
  EXPECT_FALSE(Shown(kPath + "/BG/loading"));
  EXPECT_TRUE(panel()->isCheckWebTime);
  EXPECT_EQ(Held(1), silver + 50000);
}

TEST_F(SignIn, AnAnswerWithinTwoSecondsShowsNoBusyToast) {
  SetSignInDay(1, true);
  Open();
  fake().holdTime = true;
  Claim();
  h.Run(0.5);
  fake().AnswerTime();
  // The answer has just paid, so its reward toasts are dropped here; whatever comes in the next
  // three seconds, well past the limit, would be the busy toast.
  recorder->Clear();
  h.Run(3);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SignIn, TheSubscriptionButtonFollowsThePlatformAndOpensTheNoticeOverThePanel) {
  // The order matters: the loop ends with true, which leaves the panel open with the button shown
  // for the tap below.
  for (bool can : {false, true}) {
    SCOPED_TRACE(can);
    fake().canDingyue = can;
    Open();
    EXPECT_EQ(Shown(kPath + "/BG/DingyueBtn"), can);
  }
  ASSERT_TRUE(h.Tap(kPath + "/BG/DingyueBtn"));
  h.Step(kFrame, 4);
  EXPECT_EQ(fake().subscriptions, (std::vector<int32_t>{1}));
  EXPECT_NE(Panel("UIDingyueLoginPanel"), nullptr);
  EXPECT_NE(Panel(kSignIn), nullptr);
}

TEST_F(SignIn, TheEntrysRedDotFollowsTodaysReward) {
  SetSignInDay(2, true);
  Open();
  EXPECT_TRUE(Shown(std::string(kSignInBtn) + "/RedDot"));
  Claim();
  EXPECT_FALSE(Shown(std::string(kSignInBtn) + "/RedDot"));
}

}  // namespace
}  // namespace offline_test
