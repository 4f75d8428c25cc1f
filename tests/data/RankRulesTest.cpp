// The world ranking, the weekly tournament, the regional ranking and the trial bosses with
// their exchange shop, on the fixture tables of tests/fixtures/data/rank, with the fake
// platform's clock and ranking answers, in two time zones.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "config/HelperMgr.h"
#include "core/CV_EventType.h"
#include "core/PoolMgr.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/PlayerRank.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/WuXue.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;
using testing_support::RandomScript;

// The week the tests play in: Sunday 3 March 2024 to Monday 11 March.
DateTime Day(int day, int hour = 0, int minute = 0, int second = 0) { return DateTime(2024, 3, day, hour, minute, second); }
// These are days of the month for Day(), not weekday indexes: kNextMon is 11 March, seven days
// after kMon.
constexpr int kSun = 3, kMon = 4, kTue = 5, kWed = 6, kThu = 7, kFri = 8, kSat = 9, kNextSun = 10, kNextMon = 11;

// Expected times go through TimeTool instead of being fixed numbers, so the same expectation
// serves both time zones.
int64_t Stamp(const DateTime& t) { return TimeTool::ConvertDateTimeToUtc_10(t); }

// Merges three table folders, with later ones replacing files of the same name, and then edits
// single parameters in the JSON text.
std::map<std::string, std::string> RankTables(const std::map<std::string, std::string>& params = {}) {
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("data/items")) tables[file] = text;
  for (auto& [file, text] : testing_support::FixtureTables("data/rank")) tables[file] = text;
  // Parameters changed for one test.
  std::string& canshu = tables["canshu_cf.json"];
  for (const auto& [key, value] : params) {
    // The search depends on the exact spacing of the fixture file, with key and value side by side
    // on one row.
    const std::string from = "\"key\": \"" + key + "\", \"value\": \"";
    const size_t at = canshu.find(from);
    // Without this stop, a renamed key or a reformatted table would let the test run on the
    // unchanged parameter.
    if (at == std::string::npos) throw std::runtime_error("no parameter " + key);
    const size_t start = at + from.size();
    // Replaces up to the next quote, so the new value may be longer or shorter than the old one,
    // but must not contain a quote itself.
    canshu.replace(start, canshu.find('"', start) - start, value);
  }
  return tables;
}

RankItemData Row(int32_t rank, int64_t score = 0, const std::string& userId = "") {
  RankItemData r;
  r.rank = rank;
  r.score = score;
  r.info.userId = userId;
  return r;
}

// A ranking of three rows, with the player's own row at `me` (none for 0).
RankData Ranking(int32_t me) {
  RankData data;
  data.list = {Row(1, 900, "a"), Row(2, 800, "b"), Row(3, 700, "c")};
  // The own row is separate from the three listed ones, so a test can place the player at rank 301
  // without building 301 rows. For 0 the field stays as constructed.
  if (me > 0) data.me = Row(me, 10, "self");
  return data;
}

// The test parameter is the name of a time zone, and each test runs once in each. Most tests
// follow one pattern: Rebuild() with planted documents, move the clock with At(), call a module,
// then look at its fields, the stored text and the recorders.
class RankRulesTest : public DataFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  RankRulesTest() {
    UseTables();
    StagePanelsAndMarquee();
  }

  // Can be called again inside a test to change parameters; Rebuild() should follow, so that the
  // modules start on the new tables.
  static void UseTables(const std::map<std::string, std::string>& params = {}) {
    if (!testing_support::LoadConfigTables(RankTables(params))) throw std::runtime_error("the rank tables did not load");
  }

  // A fresh registry over the documents planted, its post-load checks run, at the time given.
  void Rebuild(const DateTime& now, const std::map<std::string, std::string>& docs = {}) {
    // The clock comes first because the post-load checks run against it. Stored documents are
    // emptied before planting, so nothing from the previous case of a loop leaks into this one.
    fake().now = now;
    fake().stored.clear();
    Plant(docs);
    PlayerData::ResetAllInit();
    PlayerData::Instance().CtorLastCheck();
    // Saves caused by the start are written out, and then the recorders are emptied, so a test
    // counts only what it triggers itself.
    Flush();
    Forget();
  }
  // Empties the recordings only: modules, stored documents, the clock and the rankings set on the
  // fake platform stay as they are.
  void Forget() {
    toasts.Clear();
    events.Clear();
    marquee.clear();
    fake().rankUploads.clear();
    fake().rankDownloads.clear();
  }
  // Moves the clock and nothing else. Day changes and period checks do not follow by themselves; a
  // test has to call NextDay() or CheckClean().
  void At(const DateTime& now) { fake().now = now; }
  // The main screen stands in the world while the object lives.
  engine::GameObject* ShowMainScreen() {
    engine::GameObject* root = engine::GameObject::Create("RootPanel", engine::GameObject::Find("Canvas"));
    return engine::GameObject::Create("MainPanel", root);
  }
  // A hall document holding only the number of full clears, which several red dots and rewards
  // depend on.
  static std::string HallDoc(int passLvCnt) { return R"({"passLvCnt":)" + std::to_string(passLvCnt) + "}"; }

  PlayerRank& World() { return Module<PlayerRank>(DataEnum::PlayerRank); }
  WuLinDaHui& Tour() { return Module<WuLinDaHui>(DataEnum::WuLinDaHui); }
  ShiLi& Region() { return Module<ShiLi>(DataEnum::ShiLi); }
  ZJShiLian& Trial() { return Module<ZJShiLian>(DataEnum::ZJShiLian); }
  Level& Lv() { return Module<Level>(DataEnum::Level); }
  Currency& Cur() { return PlayerData::GetCurrency(); }
  // Currencies and bag items share one lookup: the tests read ingots as 12 and ore as 18001 in the
  // same way.
  int64_t Held(int id) { return Cur().GetValue(id); }
  size_t Raised(CV_EventType type) const { return events.Count(type); }
  // Saves wait in a cache, so they are flushed before reading; at() throws if nothing was ever
  // stored under the key.
  std::string Stored(const std::string& key) {
    Flush();
    return fake().stored.at(key);
  }
  // The uploads recorded whose text starts with `kind`.
  std::vector<std::string> Uploads(const std::string& kind) const {
    std::vector<std::string> out;
    // The cast is needed only because fake() is not const; the uploads are just read. Searching
    // with rfind from position 0 matches at the start of the text alone.
    for (const auto& u : const_cast<RankRulesTest*>(this)->fake().rankUploads)
      if (u.rfind(kind, 0) == 0) out.push_back(u);
    return out;
  }
  // What the currency and a module hold, to show that a refusal changed nothing.
  std::string Snapshot(const std::string& key) { return Stored("Currency") + "\n" + Stored(key); }

  // Declared first among the members, so the zone is in force before the harness and the recorders
  // are built and stays until they are gone.
  ZoneScope zone{GetParam()};
  testing_support::Harness h{testing_support::HarnessOptions{testing_support::FixturePath("data/items")}};
  testing_support::ToastRecorder toasts;
  testing_support::EventRecorder events;
};

// ==== world ranking

TEST_P(RankRulesTest, WorldRewardTimeIsTheRewardDayFromTheRewardHour) {
  struct Case {
    DateTime now;
    bool inside;
  };
  // The hour is tested on both sides of 20:00:00 and in the last second of the day, then the same
  // evening hours on other weekdays, and finally a week later to show that it recurs.
  const std::vector<Case> cases = {
      {Day(kMon, 19, 59, 59), false}, {Day(kMon, 20, 0, 0), true}, {Day(kMon, 23, 59, 59), true},
      {Day(kSun, 21, 0, 0), false},   {Day(kTue, 20, 0, 0), false}, {Day(kNextMon, 20, 0, 0), true},
  };
  Rebuild(Day(kMon));
  for (const auto& c : cases) {
    SCOPED_TRACE(TimeTool::TimeToStr(c.now));
    At(c.now);
    EXPECT_EQ(World().CheckIsInRewardTime(), c.inside);
    // The day change writes the flag afresh each time. As the cases switch between inside and
    // outside, the flag is seen both rising and falling.
    World().NextDay();
    EXPECT_EQ(World()._Data.rewardRedLookState, c.inside);
  }
}

TEST_P(RankRulesTest, AFullClearInTheRewardTimeSetsTheRedDotShownOnlyWithAClear) {
  // The last level beaten on Monday 21:00: the clear counts, then the dot follows the time.
  Rebuild(Day(kMon, 21), {{"Level", R"({"curLevel":50})"}});
  // The dot has to be off to begin with, or seeing it after NextLevel() would prove nothing.
  ASSERT_FALSE(World().CheckRed(""));
  Lv().NextLevel();
  EXPECT_TRUE(World()._Data.rewardRedLookState);
  EXPECT_TRUE(World().CheckRed(""));
  EXPECT_NE(Stored("PlayerRank").find(R"("rewardRedLookState":true)"), std::string::npos);
  // Looking clears it once.
  events.Clear();
  EXPECT_FALSE(World().RunRed(""));
  EXPECT_FALSE(World().CheckRed(""));
  EXPECT_FALSE(World().RunRed(""));
  // Two looks raise one event, because the second finds the flag already down. RunRed() returns
  // false both times, so its result does not tell whether it cleared anything.
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 1u);

  // A clear outside the reward time leaves the dot off.
  Rebuild(Day(kMon, 19), {{"Level", R"({"curLevel":50})"}, {"PlayerRank", R"({"rewardRedLookState":true})"}});
  // The flag was planted as set and a full clear now exists, so it is the hour that keeps the dot
  // off.
  Lv().NextLevel();
  EXPECT_FALSE(World().CheckRed(""));
  // The flag alone shows nothing without a full clear.
  Rebuild(Day(kMon, 21), {{"PlayerRank", R"({"rewardRedLookState":true})"}});
  EXPECT_FALSE(World().CheckRed(""));
}

TEST_P(RankRulesTest, AWorldClaimPaysTheBandOfTheRankOnceADay) {
  struct Case {
    const char* name;
    int32_t me;
    bool paid;
    int64_t ingots, ore, tickets;
  };
  // The last band ends at 300, so 300 is paid and 301 is not. An own row outside the downloaded
  // list still counts: rank 250 gets 10 ingots and 2 tickets.
  const std::vector<Case> cases = {
      {"first", 1, true, 100, 3, 0},         {"in the middle band", 10, true, 50, 0, 0},
      {"outside the first 100", 250, true, 10, 0, 2}, {"the last band's end", 300, true, 10, 0, 2},
      {"past the last band", 301, false, 0, 0, 0},    {"no own row", 0, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild(Day(kMon, 20));
    fake().worldRank = Ranking(c.me);
    // The claim reads the ranking of the last download, so it has to be loaded first.
    World().LoadWorldRankData(nullptr);
    const std::string before = Snapshot("PlayerRank");
    EXPECT_EQ(World().ExecuteGetRankReward(), c.paid);
    EXPECT_EQ(Held(12), c.ingots);
    EXPECT_EQ(Held(18001), c.ore);
    EXPECT_EQ(Held(13), c.tickets);
    if (!c.paid) {
      // A refusal is silent and leaves both the currency and the ranking document as they were,
      // down to the text.
      EXPECT_EQ(Snapshot("PlayerRank"), before);
      EXPECT_TRUE(toasts.toasts().empty());
      continue;
    }
    EXPECT_TRUE(World().IsGetRankReward());
    // Only the first message is compared, since bands with a second reward report more than the
    // ingots.
    EXPECT_EQ(toasts.toasts().front(), "获得金元宝+" + std::to_string(c.ingots));
    // A second claim the same day is refused; the next day it is open again.
    const std::string after = Snapshot("PlayerRank");
    EXPECT_FALSE(World().ExecuteGetRankReward());
    EXPECT_EQ(Snapshot("PlayerRank"), after);
    At(Day(kTue));
    // The day change reopens the claim. The ranking downloaded on Monday still serves and Tuesday
    // is no obstacle, so the first rank ends with 2 x 100 = 200 ingots.
    World().NextDay();
    EXPECT_FALSE(World().IsGetRankReward());
    EXPECT_TRUE(World().ExecuteGetRankReward());
    EXPECT_EQ(Held(12), 2 * c.ingots);
  }
}

TEST_P(RankRulesTest, TheWorldDownloadIsReplacedByAnAnswerAndKeptWhenNoneComes) {
  Rebuild(Day(kThu));
  // 9999 is the rank reported while there is no ranking.
  EXPECT_EQ(World().GetMyRank(), 9999);
  fake().worldRank = Ranking(7);
  int called = 0;
  World().LoadWorldRankData([&called] { ++called; });
  EXPECT_EQ(World().GetMyRank(), 7);
  ASSERT_TRUE(World().Get100Rank());
  EXPECT_EQ(World().Get100Rank()->list.size(), 3u);
  EXPECT_EQ(World().GetWorldRankData(), World().Get100Rank());
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(World().isLoadingWorldRank);

  // An answer that never comes keeps the ranking.
  fake().rankAnswer = FakePlatform::RankAnswer::Never;
  fake().worldRank = Ranking(2);
  World().LoadWorldRankData([&called] { ++called; });
  EXPECT_EQ(World().GetMyRank(), 7);
  // The loading flag falls only with an answer, so here it stays up, and the callback is not run
  // either.
  EXPECT_TRUE(World().isLoadingWorldRank);
  EXPECT_EQ(called, 1);

  // A late answer replaces it when it comes.
  fake().rankAnswer = FakePlatform::RankAnswer::Later;
  // A new request goes out although the flag is still up from the unanswered one: the flag
  // informs, it does not block.
  World().LoadWorldRankData([&called] { ++called; });
  EXPECT_EQ(World().GetMyRank(), 7);
  fake().FlushAnswers();
  EXPECT_EQ(World().GetMyRank(), 2);
  // Three requests carried a callback and two were answered, so the count is 2.
  EXPECT_EQ(called, 2);

  // An answer without a ranking leaves none.
  fake().rankAnswer = FakePlatform::RankAnswer::None;
  World().LoadWorldRankData(nullptr);
  // An answer without data is different from no answer: it removes the ranking already held, and a
  // claim has no rank to work from.
  EXPECT_EQ(World().Get100Rank(), nullptr);
  EXPECT_EQ(World().GetMyRank(), 9999);
  EXPECT_FALSE(World().ExecuteGetRankReward());
  // All four requests are counted, including the one that was never answered.
  EXPECT_EQ(fake().rankDownloads, std::vector<std::string>(4, "GetWorldRank"));
}

TEST_P(RankRulesTest, TheFirstAvatarOfAUserStays) {
  Rebuild(Day(kThu));
  // Two separate sprites, so that comparing pointers tells which of them was kept.
  auto first = std::make_shared<engine::Sprite>(), second = std::make_shared<engine::Sprite>();
  EXPECT_EQ(World().GetPlayerAvatar("u1"), nullptr);
  World().SetPlayerAvatar("u1", first);
  World().SetPlayerAvatar("u1", second);
  World().SetPlayerAvatar("u2", second);
  EXPECT_EQ(World().GetPlayerAvatar("u1"), first);
  EXPECT_EQ(World().GetPlayerAvatar("u2"), second);
  // No user id, no picture.
  World().SetPlayerAvatar("", first);
  EXPECT_EQ(World().GetPlayerAvatar(""), nullptr);
  World().GM_PromoteTempRank(100);
  World().GM_PromoteTempRank(100);
  // Promotions add up from zero: 100 + 100.
  EXPECT_EQ(World().tempRank, 200);
}

// ==== weekly tournament

TEST_P(RankRulesTest, EveryPassedLevelScoresAPointAndUploadsIt) {
  Rebuild(Day(kThu, 10));
  // Twenty steps from level 1 lead to 21, and each of them scores one point.
  for (int i = 0; i < 20; ++i) Lv().NextLevel();
  EXPECT_EQ(Lv().GetCurLevel(), 21);
  EXPECT_EQ(Tour().GetPassLv(), 20);
  // There is one upload for each level passed; they are not gathered into a single one.
  EXPECT_EQ(Uploads("SetWuLinDaHuiRank"), (std::vector<std::string>(20, "SetWuLinDaHuiRank false")));
  EXPECT_NE(Stored("WuLinDaHui").find(R"("benQiPassLv":20)"), std::string::npos);
  // The last level counts too.
  Rebuild(Day(kThu, 10), {{"Level", R"({"curLevel":50})"}});
  Lv().NextLevel();
  EXPECT_EQ(Tour().GetPassLv(), 1);
}

TEST_P(RankRulesTest, TheTournamentWindowIsTheRewardDaysFirstSeconds) {
  struct Case {
    DateTime now;
    bool inside;
  };
  // The window takes in midnight itself and 1:59:59 but not 2:00:00, and the same early hour on
  // Sunday or Tuesday lies outside it.
  const std::vector<Case> cases = {{Day(kMon, 0, 0, 0), true},   {Day(kMon, 1, 59, 59), true}, {Day(kMon, 2, 0, 0), false},
                                   {Day(kSun, 1, 0, 0), false},  {Day(kTue, 1, 0, 0), false},
                                   {Day(kNextMon, 1, 0, 0), true}};
  Rebuild(Day(kMon));
  for (const auto& c : cases) {
    SCOPED_TRACE(TimeTool::TimeToStr(c.now));
    At(c.now);
    EXPECT_EQ(Tour().CheckIsInRewardWeek(), c.inside);
  }
}

TEST_P(RankRulesTest, TheTournamentPeriodEndsAtTheRewardDaysMidnight) {
  // First check on Wednesday: the period ends at next Monday's midnight; the score stays.
  Rebuild(Day(kWed, 10), {{"WuLinDaHui", R"({"benQiPassLv":5})"}});
  // No end time was planted, so a check is due at once. This first one only sets the end and
  // leaves the score of 5 alone.
  ASSERT_TRUE(Tour().IsNeedCheckClean());
  Tour().CheckClean();
  EXPECT_EQ(Tour()._Data.cleanTime, Stamp(Day(kNextMon)));
  EXPECT_EQ(Tour().GetPassLv(), 5);
  EXPECT_FALSE(Tour().IsNeedCheckClean());
  // Sunday night: still the period.
  At(Day(kNextSun, 23, 59, 59));
  Tour().CheckClean();
  EXPECT_EQ(Tour().GetPassLv(), 5);
  // On that Monday the check zeroes the score and moves the end one week on.
  At(Day(kNextMon, 0, 0, 30));
  Tour().CheckClean();
  EXPECT_EQ(Tour().GetPassLv(), 0);
  // The new end is 18 March: the midnight of the 11th has already passed at 0:00:30, so the
  // following Monday is taken.
  EXPECT_EQ(Tour()._Data.cleanTime, Stamp(Day(kNextMon).AddDays(7)));
  EXPECT_NE(Stored("WuLinDaHui").find(R"("benQiPassLv":0,)"), std::string::npos);
}

TEST_P(RankRulesTest, AMissedRewardDayEndsTheNextPeriodOnTheComingRewardDay) {
  // The period ended on Monday 4 March and no check ran until a later day: the next end is
  // the first Monday after that day, never one beyond it.
  struct Case {
    DateTime check;
    DateTime end;
  };
  // From the 4th at noon to the 10th the coming Monday is the 11th. On the 11th at 9:00 its own
  // midnight is already behind, so the end moves to the 18th.
  const std::vector<Case> cases = {
      {Day(kMon, 12), Day(kNextMon)},        {Day(kTue, 9), Day(kNextMon)}, {Day(kSat, 9), Day(kNextMon)},
      {Day(kNextSun, 9), Day(kNextMon)},     {Day(kNextMon, 9), Day(kNextMon).AddDays(7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TimeTool::TimeToStr(c.check));
    // The planted end is the midnight of 4 March, which each check time has passed, so the score
    // of 9 is dropped in each case.
    Rebuild(c.check, {{"WuLinDaHui", R"({"benQiPassLv":9,"cleanTime":)" + std::to_string(Stamp(Day(kMon))) + "}"}});
    Tour().CheckClean();
    EXPECT_EQ(Tour().GetPassLv(), 0);
    EXPECT_EQ(Tour()._Data.cleanTime, Stamp(c.end));
  }
}

TEST_P(RankRulesTest, TheFirstPeriodEndIsTheComingRewardDay) {
  struct Case {
    DateTime now;
    DateTime end;
  };
  // On the reward day itself the period ends at that midnight, so the first check also
  // starts the next period at once.
  const std::vector<Case> cases = {{Day(kSun, 8), Day(kMon)}, {Day(kMon, 8), Day(kNextMon)}, {Day(kTue, 8), Day(kNextMon)},
                                   {Day(kSat, 8), Day(kNextMon)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(TimeTool::TimeToStr(c.now));
    Rebuild(c.now);
    Tour().CheckClean();
    EXPECT_EQ(Tour()._Data.cleanTime, Stamp(c.end));
  }
}

TEST_P(RankRulesTest, ATournamentClaimSetsTheDayAndZeroesTheScore) {
  Rebuild(Day(kMon, 1), {{"WuLinDaHui", R"({"benQiPassLv":12})"}});
  // Monday 1:00 lies inside the two-hour window and nothing has been claimed yet, so the claim is
  // open.
  EXPECT_TRUE(Tour().isCanGetReward());
  EXPECT_FALSE(Tour().IsGetRankReward());
  // No own row: refused, nothing changes.
  Tour().SetPlayer100Rank(std::make_shared<RankData>(Ranking(0)));
  std::string before = Snapshot("WuLinDaHui");
  EXPECT_FALSE(Tour().ExecuteGetRankReward());
  EXPECT_EQ(Snapshot("WuLinDaHui"), before);

  // The ranking is handed over directly, so this test needs no download.
  Tour().SetPlayer100Rank(std::make_shared<RankData>(Ranking(5)));
  EXPECT_EQ(Tour().GetMyRank(), 5);
  EXPECT_TRUE(Tour().ExecuteGetRankReward());
  EXPECT_EQ(Held(12), 50);
  EXPECT_EQ(Tour().GetPassLv(), 0);
  // The claim is stamped with the midnight of its day, not with 1:00, which makes it a mark for
  // the day as a whole.
  EXPECT_EQ(Tour()._Data.lastGetRewardTime, Stamp(Day(kMon)));
  EXPECT_TRUE(Tour().IsGetRankReward());
  EXPECT_FALSE(Tour().isCanGetReward());
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"获得金元宝+50"});
  // Not on other days; again on the next reward day.
  At(Day(kTue, 1));
  EXPECT_FALSE(Tour().isCanGetReward());
  // Moving the clock is enough to reopen the claimed state; no day change call is needed. The
  // reward itself stays closed, because Tuesday is not the reward day.
  EXPECT_FALSE(Tour().IsGetRankReward());
  At(Day(kNextMon, 1));
  EXPECT_TRUE(Tour().isCanGetReward());
}

TEST_P(RankRulesTest, TheTournamentDayChangeTellsOnlyTheMainScreen) {
  Rebuild(Day(kMon, 1));
  // Settles the period first, so that the pending check seen below comes from NextDay() and not
  // from a missing end time.
  Tour().CheckClean();
  Tour()._Data.isCanRedLook = false;
  Tour().NextDay();
  // Without the main screen no event is raised, yet the pending check and the red dot flag are
  // still set, so nothing is lost for a later visit.
  EXPECT_EQ(Raised(CV_EventType::WuLinDaHuiNextDay), 0u);
  EXPECT_TRUE(Tour().IsNeedCheckClean());
  EXPECT_TRUE(Tour()._Data.isCanRedLook);
  ShowMainScreen();
  At(Day(kTue, 1));
  Tour().NextDay();
  EXPECT_EQ(Raised(CV_EventType::WuLinDaHuiNextDay), 1u);
  // The flag follows the weekday of the change: set on Monday, taken down on Tuesday.
  EXPECT_FALSE(Tour()._Data.isCanRedLook);
  EXPECT_NE(Stored("WuLinDaHui").find(R"("isCanRedLook":false)"), std::string::npos);
}

TEST_P(RankRulesTest, TheTournamentRedDotNeedsAClearTheWindowAndTheFlag) {
  struct Case {
    const char* name;
    int clears;
    DateTime now;
    bool flag, shown;
  };
  // One case meets all three conditions and the others each drop a single one, so each condition
  // is shown to be needed.
  const std::vector<Case> cases = {
      {"all three", 1, Day(kMon, 1), true, true},      {"no clear", 0, Day(kMon, 1), true, false},
      {"after the window", 1, Day(kMon, 3), true, false}, {"looked at", 1, Day(kMon, 1), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild(c.now, {{"ZhenWuDian", HallDoc(c.clears)},
                    {"WuLinDaHui", std::string(R"({"isCanRedLook":)") + (c.flag ? "true" : "false") + "}"}});
    EXPECT_EQ(Tour().CheckRed(""), c.shown);
    EXPECT_FALSE(Tour().RunRed(""));
    // Looking lowers the flag and raises the event whenever the flag was up, even when the dot was
    // hidden for lack of a clear or after the window.
    EXPECT_EQ(Raised(CV_EventType::FlushRed), c.flag ? 1u : 0u);
    EXPECT_FALSE(Tour().CheckRed(""));
  }
}

// ==== regional ranking

TEST_P(RankRulesTest, AnOldDocumentStartsItsValueFromTheFullClears) {
  // A value of -1 stands for not yet computed: three full clears at 50 each give 150.
  Rebuild(Day(kThu), {{"ZhenWuDian", HallDoc(3)}, {"ShiLi", R"({"shiliValue":-1})"}});
  EXPECT_EQ(Region().GetMyShiLiValue(), 150);
  // The comma in the searched text pins the end of the number, so 1500 would not pass for 150.
  EXPECT_NE(Stored("ShiLi").find(R"("shiliValue":150,)"), std::string::npos);
  // A computed value stays.
  Rebuild(Day(kThu), {{"ZhenWuDian", HallDoc(3)}, {"ShiLi", R"({"shiliValue":20})"}});
  EXPECT_EQ(Region().GetMyShiLiValue(), 20);
}

TEST_P(RankRulesTest, AClearOnTheRewardDayRaisesTheValueButNotTheShownOne) {
  Rebuild(Day(kWed, 12), {{"ShiLi", R"({"myDiquID":2,"shiliValue":100,"shiliValue_show":100})"}});
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).PassLevel();
  EXPECT_EQ(Region().GetMyShiLiValue(), 150);
  EXPECT_EQ(Region().GetShowShiLiValue(), 100);
  EXPECT_EQ(fake().rankUploads, std::vector<std::string>{"SetShiLiRank"});
  // On the reward day itself the sync does nothing, so the shown value stays at 100 while the real
  // one is already 150.
  Region().CheckSyncRealShiLi();
  EXPECT_EQ(Region().GetShowShiLiValue(), 100);
  // The next day the panel's sync catches up; a clear then shows at once.
  At(Day(kThu, 8));
  Region().CheckSyncRealShiLi();
  EXPECT_EQ(Region().GetShowShiLiValue(), 150);
  EXPECT_NE(Stored("ShiLi").find(R"("shiliValue":150,"shiliValue_show":150,)"), std::string::npos);
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).PassLevel();
  // Outside the reward day both values move together: 150 + 50 = 200, without a sync in between.
  EXPECT_EQ(Region().GetShowShiLiValue(), 200);
}

TEST_P(RankRulesTest, TheRankingIsArchivedOnlyMoreThanTwoSecondsAfterThePeriodEnd) {
  const int64_t end = Stamp(Day(kWed));
  const std::string doc = R"({"curRank":[{"diquId":3,"score":70},{"diquId":1,"score":20}],"lastRank":[{"diquId":2,"score":5}],)"
                          R"("cleanTime":)" + std::to_string(end) + R"(,"shiliValue":90,"shiliValue_show":90})";
  // Exactly two seconds past the end is still too early: the end time, the value and the old list
  // all stay. One second later the same call archives.
  Rebuild(Day(kWed, 0, 0, 2), {{"ShiLi", doc}});
  Region().CheckClean();
  EXPECT_EQ(Region()._Data.cleanTime, end);
  EXPECT_EQ(Region().GetMyShiLiValue(), 90);
  ASSERT_EQ(Region().GetLastRankList().size(), 1u);
  EXPECT_FALSE(Region().IsNeedCheckClean());

  At(Day(kWed, 0, 0, 3));
  Region().CheckClean();
  // The current list replaces the archived one instead of joining it: the single old entry for
  // region 2 is gone and the two current ones take its place, in their order.
  ASSERT_EQ(Region().GetLastRankList().size(), 2u);
  EXPECT_EQ(Region().GetLastRankList()[0]->diquId, 3);
  EXPECT_EQ(Region().GetLastRankList()[1]->score, 20);
  EXPECT_TRUE(Region()._Data.curRank.empty());
  EXPECT_EQ(Region().GetLastShiLiValue(), 90);
  EXPECT_EQ(Region().GetMyShiLiValue(), 0);
  // The shown value keeps the result of the finished period through the reward day, while the real
  // value starts again from zero.
  EXPECT_EQ(Region().GetShowShiLiValue(), 90);
  EXPECT_EQ(Region()._Data.cleanTime, Stamp(Day(kWed).AddDays(7)));
  EXPECT_NE(Stored("ShiLi").find(R"("lastRank":[{"diquId":3,"score":70},{"diquId":1,"score":20}],"curRank":[])"),
            std::string::npos);
}

TEST_P(RankRulesTest, AMissedRegionalRewardDayEndsTheNextPeriodOnTheComingOne) {
  // The period ended on Wednesday 6 March; the first check comes on Monday 11 March.
  Rebuild(Day(kNextMon, 9), {{"ShiLi", R"({"shiliValue":40,"cleanTime":)" + std::to_string(Stamp(Day(kWed))) + "}"}});
  Region().CheckClean();
  EXPECT_EQ(Region().GetLastShiLiValue(), 40);
  // The next end is counted from the day of the check: Monday the 11th leads to Wednesday the
  // 13th, two days later, not a full week.
  EXPECT_EQ(Region()._Data.cleanTime, Stamp(Day(kWed).AddDays(7)));
}

TEST_P(RankRulesTest, DownloadedProvincesAreRecordedByRegionIdThroughThePool) {
  // The pool is shared by the whole program, so it is emptied first and the entries below come
  // from this test alone.
  PoolMgr<DiQuRankItemData>::Instance().allPool.clear();
  Rebuild(Day(kThu));
  fake().provinceScores = {{70, "江苏"}, {40, "火星"}, {20, "北京"}};
  // The download passes the rows straight to the module, as a null answer means there is nothing
  // to record.
  PlatformMgr::Instance().GetShiLiRank([this](std::shared_ptr<std::vector<ShiLiRankItemData>> rows) {
    if (rows) Region().RecordCurRankInfo(*rows);
  });
  // A reference to the module's own list, so after the second download it shows the new rows
  // without being fetched again.
  const auto& cur = Region()._Data.curRank;
  ASSERT_EQ(cur.size(), 3u);
  // Names become region ids through the table and the order of the download is kept; a name
  // missing from the table becomes 0 instead of dropping its row.
  EXPECT_EQ(cur[0]->diquId, 3);
  EXPECT_EQ(cur[1]->diquId, 0) << "a province the table does not know";
  EXPECT_EQ(cur[2]->diquId, 1);
  EXPECT_EQ(cur[2]->score, 20);
  EXPECT_NE(Stored("ShiLi").find(R"("curRank":[{"diquId":3,"score":70},{"diquId":0,"score":40},{"diquId":1,"score":20}])"),
            std::string::npos);
  // A second download reuses the entries of the first.
  std::set<DiQuRankItemData*> first;
  for (const auto& e : cur) first.insert(e.get());
  Region().RecordCurRankInfo({{5, "天津"}, {3, "北京"}});
  ASSERT_EQ(cur.size(), 2u);
  // Both new rows sit at addresses used by the first download, so the old entries went back to the
  // pool before new ones were taken.
  EXPECT_TRUE(first.count(cur[0].get()) && first.count(cur[1].get()));
  EXPECT_EQ(cur[0]->diquId, 2);
  EXPECT_EQ(cur[1]->score, 3);
}

TEST_P(RankRulesTest, ARegionalClaimPaysTheBandOfTheProvincesRank) {
  Rebuild(Day(kWed, 9));
  EXPECT_TRUE(Region().isCanGetReward());
  std::string before = Snapshot("ShiLi");
  // The rank is passed in by the caller and not read from a ranking. Rank 11 has no band, so
  // nothing is paid, saved or announced.
  EXPECT_FALSE(Region().ExecuteGetRankReward(11));
  EXPECT_EQ(Snapshot("ShiLi"), before);
  EXPECT_EQ(Raised(CV_EventType::ShiLiGetReward), 0u);

  EXPECT_TRUE(Region().ExecuteGetRankReward(2));
  EXPECT_EQ(Held(12), 20);
  EXPECT_EQ(Held(18001), 1);
  EXPECT_EQ(Raised(CV_EventType::ShiLiGetReward), 1u);
  EXPECT_EQ(Region()._Data.lastGetRewardTime, Stamp(Day(kWed)));
  EXPECT_TRUE(Region().IsGetRankReward());
  EXPECT_FALSE(Region().isCanGetReward());
  At(Day(kThu, 9));
  EXPECT_FALSE(Region().isCanGetReward());
  // The claimed state is compared with the current day, so it ends on Thursday without a day
  // change call.
  EXPECT_FALSE(Region().IsGetRankReward());
}

TEST_P(RankRulesTest, TheRegionalDayChangeTellsOnlyTheMainScreenAndSetsTheDot) {
  Rebuild(Day(kTue, 9), {{"ShiLi", R"({"isCanRedLookBack":false})"}});
  // Settles the pending check on Tuesday, so that the one seen after NextDay() was raised by the
  // day change.
  Region().CheckClean();
  At(Day(kWed, 0, 0, 2));
  Region().NextDay();
  EXPECT_EQ(Raised(CV_EventType::ShiLiNextDay), 0u);
  EXPECT_TRUE(Region().IsNeedCheckClean());
  // No full clear is planted: this dot needs only its flag, unlike the tournament's.
  EXPECT_TRUE(Region().CheckRed(""));
  EXPECT_FALSE(Region().RunRed(""));
  EXPECT_FALSE(Region().CheckRed(""));
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 1u);
  ShowMainScreen();
  At(Day(kThu, 0, 0, 2));
  Region().NextDay();
  EXPECT_EQ(Raised(CV_EventType::ShiLiNextDay), 1u);
  EXPECT_FALSE(Region()._Data.isCanRedLookBack);
}

TEST_P(RankRulesTest, ARewardWeekdayOfSevenIsSunday) {
  // The tables are changed before Rebuild(), so the modules start with the new weekday. Sunday
  // must match 7 in both the reward window and the computed period end.
  UseTables({{"shili_reward_week", "7"}, {"wulin_dahui_reward_week", "7"}});
  Rebuild(Day(kSun, 1));
  EXPECT_TRUE(Region().CheckIsInRewardWeek());
  EXPECT_TRUE(Region().isCanGetReward());
  EXPECT_TRUE(Tour().CheckIsInRewardWeek());
  EXPECT_TRUE(Tour().isCanGetReward());
  At(Day(kWed, 1));
  EXPECT_FALSE(Region().CheckIsInRewardWeek());
  EXPECT_FALSE(Tour().isCanGetReward());
  Region().CheckClean();
  Tour().CheckClean();
  // Counted from Wednesday the 6th, the coming Sunday is the 10th.
  EXPECT_EQ(Region()._Data.cleanTime, Stamp(Day(kNextSun)));
  EXPECT_EQ(Tour()._Data.cleanTime, Stamp(Day(kNextSun)));
  // A clear on that Sunday keeps the shown value.
  At(Day(kNextSun, 9));
  // Read before the clear, because the test compares the shown value with itself and not with a
  // fixed number.
  const int32_t shown = Region().GetShowShiLiValue();
  Region().AddMyShiLiValue();
  EXPECT_EQ(Region().GetShowShiLiValue(), shown);
}

// ==== trial bosses

TEST_P(RankRulesTest, EachWeekdayHasItsBossAndItsRewardBoss) {
  struct Case {
    int day;
    int32_t boss, rewardBoss;
  };
  // Bosses open on Monday, Wednesday and Friday; their rewards come the next day.
  const std::vector<Case> cases = {{kSun, 10010, -1},   {kMon, 10010, -1}, {kTue, 20010, 10010}, {kWed, 20010, -1},
                                   {kThu, 30010, 20010}, {kFri, 30010, -1}, {kSat, 10010, 30010}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    Rebuild(Day(c.day, 12));
    // On a day without an opening, the boss is the one that opens next: Tuesday already gives
    // 20010, and both weekend days give 10010. The value -1 means that no boss pays out that day.
    EXPECT_EQ(Trial().GetBossId(), c.boss);
    EXPECT_EQ(Trial().CheckInRewardDayBoss(), c.rewardBoss);
  }
}

TEST_P(RankRulesTest, TheBestDamageIsKeptAsBestTimesTenPlusThree) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Step {
    int64_t add;
    bool isNew;
    int64_t stored;
  };
  // A hit is compared with the stored number divided by ten. 5001 beats 50003 / 10 = 5000 and is
  // stored as 50013, while an equal hit is not new. The largest best, 922337203685477580, becomes
  // 9223372036854775803 and still fits in 64 bits; the maximum input is capped to that best and so
  // is not new either.
  const std::vector<Step> steps = {{5000, true, 50003},
                                   {5000, false, 50003},
                                   {5001, true, 50013},
                                   {12, false, 50013},
                                   {922337203685477580, true, 9223372036854775803},
                                   {kMax, false, 9223372036854775803}};
  Rebuild(Day(kMon, 12));
  for (const auto& s : steps) {
    SCOPED_TRACE(s.add);
    EXPECT_EQ(Trial().SetBossHurt(10010, s.add), s.isNew);
    ASSERT_EQ(Trial()._Data.bossHurt.size(), 1u);
    EXPECT_EQ(Trial()._Data.bossHurt[0]->hurt, s.stored);
    // Integer division by ten drops the added 3 and gives back the damage.
    EXPECT_EQ(Trial().GetBossHurt(10010), s.stored / 10);
    EXPECT_NE(Stored("ZJShiLian").find(R"({"bossId":10010,"hurt":)" + std::to_string(s.stored)), std::string::npos);
  }
  // Past the largest best a new boss saturates instead of overflowing.
  EXPECT_TRUE(Trial().SetBossHurt(20010, kMax));
  EXPECT_EQ(Trial().GetBossHurt(20010), 922337203685477580);
  // A boss without an entry reports 0.
  EXPECT_EQ(Trial().GetBossHurt(30010), 0);
}

TEST_P(RankRulesTest, TheBossHealthFallsThroughTheDayWithinZeroAndOne) {
  struct Case {
    DateTime now;
    float hp;
  };
  // The numbers fit a weekday factor times the share of the day left, cut at 1. Monday at 6:00
  // gives 0.8 x 0.75 = 0.6. Friday at 18:00 gives 1.5 x 0.25 = 0.375, while its midnight would be
  // 1.5 and is held at 1.
  const std::vector<Case> cases = {{Day(kMon, 6), 0.6f},      {Day(kMon, 0), 0.8f},  {Day(kFri, 0), 1.0f},
                                   {Day(kFri, 18), 0.375f},   {Day(kTue, 12), 0.5f}, {Day(kTue, 23, 59, 59), 1.0f / 86400.0f}};
  Rebuild(Day(kMon));
  for (const auto& c : cases) {
    SCOPED_TRACE(TimeTool::TimeToStr(c.now));
    At(c.now);
    // The tolerance is finer than the smallest expected value, about 0.0000116, so the last second
    // of the day is still told apart from zero.
    EXPECT_NEAR(Trial().GetBossHpNow(), c.hp, 1e-6);
  }
}

TEST_P(RankRulesTest, TheChallengersGrowWithTheDaysFactor) {
  // One hundred seconds into Monday with a factor of 1.25 gives 125 challengers. After one second
  // it is 1.25, which becomes 2.
  Rebuild(Day(kMon, 0, 1, 40), {{"ZJShiLian", R"({"challengePersonRandValue":1.25})"}});
  EXPECT_EQ(Trial().GetChallengePerson(), 125);
  At(Day(kMon, 0, 0, 0));
  EXPECT_EQ(Trial().GetChallengePerson(), 0);
  At(Day(kMon, 0, 0, 1));
  EXPECT_EQ(Trial().GetChallengePerson(), 2) << "rounded up";
}

TEST_P(RankRulesTest, ADocumentWithoutTheFactorDrawsOne) {
  struct Case {
    const char* name;
    std::string doc;
    float factor;
  };
  // The draw of 0.25 gives 1.1 + 0.25 x 0.4.
  const std::vector<Case> cases = {{"no document", "", 1.2f},
                                   {"no factor", R"({"bossHurt":[{"bossId":10010,"hurt":53}]})", 1.2f},
                                   {"a factor", R"({"challengePersonRandValue":1.45})", 1.45f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake().now = Day(kMon, 1);
    fake().stored.clear();
    if (!c.doc.empty()) Plant({{"ZJShiLian", c.doc}});
    RandomScript draws({0.25f});
    // The module stands alone, without the registry, so the single scripted draw can be used only
    // by this object.
    ZJShiLian trial;
    trial.Load();
    EXPECT_FLOAT_EQ(trial._Data.challengePersonRandValue, c.factor);
    EXPECT_EQ(trial.GetBossId(), 10010);
  }
}

TEST_P(RankRulesTest, TheTrialDayChangeStartsTheOpeningBossAgain) {
  const std::string doc =
      R"({"challengePersonRandValue":1.25,"bossHurt":[{"bossId":10010,"hurt":50003},{"bossId":20010,"hurt":70003}],"isGetRankReward":true})";
  struct Case {
    const char* name;
    int day;
    int64_t best10010, best20010;
    bool lookRed;
  };
  // The planted bests read as 5000 and 7000. Only the boss that opens on the new day is set to
  // zero; on Tuesday and Sunday none opens and both bests stay.
  const std::vector<Case> cases = {{"Monday opens 10010", kMon, 0, 7000, false},
                                   {"Tuesday opens nothing and rewards 10010", kTue, 5000, 7000, true},
                                   {"Sunday's boss 10010 opens tomorrow", kSun, 5000, 7000, false},
                                   {"Wednesday opens 20010", kWed, 5000, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild(Day(c.day, 0, 0, 2), {{"ZJShiLian", doc}});
    // The factor is drawn anew at each day change: 1.1 + 0.75 x 0.4 = 1.4 replaces the planted
    // 1.25.
    RandomScript draws({0.75f});
    Trial().NextDay();
    EXPECT_EQ(Trial().GetBossHurt(10010), c.best10010);
    EXPECT_EQ(Trial().GetBossHurt(20010), c.best20010);
    EXPECT_FALSE(Trial().IsGetRankReward());
    EXPECT_EQ(Trial()._Data.rewardLookRed, c.lookRed);
    EXPECT_FLOAT_EQ(Trial()._Data.challengePersonRandValue, 1.4f);
    // The event is raised once whichever day begins, even when no boss opens.
    EXPECT_EQ(Raised(CV_EventType::ZJShiLianSwitchChallengeBoss), 1u);
    EXPECT_NE(Stored("ZJShiLian").find(R"("isGetRankReward":false)"), std::string::npos);
  }
}

TEST_P(RankRulesTest, TrialRedDotsFollowTheRewardBossOfTheDay) {
  struct Case {
    int day;
    bool flag;
    const char* type;
    bool shown;
  };
  // A boss id matches only when it is the reward boss of the day, and "all" matches any reward
  // boss. On Wednesday there is none, so even "all" shows nothing.
  const std::vector<Case> cases = {
      {kTue, true, "10010", true},  {kTue, true, "20010", false}, {kTue, true, "all", true},
      {kTue, true, "other", false}, {kTue, false, "10010", false}, {kTue, false, "all", false},
      {kSat, true, "30010", true},  {kWed, true, "all", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + c.type);
    Rebuild(Day(c.day, 9), {{"ZJShiLian", std::string(R"({"rewardLookRed":)") + (c.flag ? "true" : "false") + "}"}});
    EXPECT_EQ(Trial().CheckRed(c.type), c.shown);
  }
  // Looking clears the flag only after a full clear.
  Rebuild(Day(kTue, 9), {{"ZJShiLian", R"({"rewardLookRed":true})"}});
  EXPECT_FALSE(Trial().RunRed("all"));
  EXPECT_TRUE(Trial().CheckRed("all"));
  // Without a full clear the look changes nothing and raises no event, so the dot is still there
  // afterwards. The tournament's dot differs: it is cleared by a look even without a clear.
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 0u);
  Rebuild(Day(kTue, 9), {{"ZJShiLian", R"({"rewardLookRed":true})"}, {"ZhenWuDian", HallDoc(1)}});
  EXPECT_FALSE(Trial().RunRed("all"));
  EXPECT_FALSE(Trial().CheckRed("all"));
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 1u);
}

TEST_P(RankRulesTest, ATrialClaimPaysTheBandAndTheFullClearExtraOnce) {
  struct Case {
    const char* name;
    int32_t boss;
    int clears;
    int32_t me;  // 0: no own row
    bool paid;
    int64_t jianXin, daoPo, ore;
    bool extraShown;
  };
  // Rank 2 pays 2 ore from its band and 3 more for one full clear, hence 2 + 3. Boss 20010 has no
  // extra rows, so two clears add nothing there. A missing own row counts as rank 9999, which pays
  // only on a board whose bands reach that far.
  const std::vector<Case> cases = {
      {"rank 2 with one clear", 10010, 1, 2, true, 10, 0, 2 + 3, true},
      {"rank 1 with three clears", 10010, 3, 1, true, 30, 0, 5, true},
      {"no clear, no extra", 10010, 0, 2, true, 10, 0, 2, false},
      {"a boss without extra rows", 20010, 2, 1, true, 0, 30, 0, false},
      {"no own row on a board reaching 9999", 20010, 1, 0, true, 0, 1, 0, false},
      {"no own row", 10010, 1, 0, false, 0, 0, 0, false},
      {"outside the bands", 10010, 1, 11, false, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild(Day(kTue, 9), {{"ZhenWuDian", HallDoc(c.clears)},
                           {"ZJShiLian", R"({"bossHurt":[{"bossId":)" + std::to_string(c.boss) + R"(,"hurt":50003}]})"}});
    fake().shiLianRanks[c.boss] = Ranking(c.me);
    int answered = 0;
    Trial().LoadRankData(c.boss, [&answered] { ++answered; }, 1, 3);
    EXPECT_EQ(answered, 1);
    // The boss and the row range are passed on to the platform unchanged.
    EXPECT_EQ(fake().rankDownloads, std::vector<std::string>{"GetZJShiLianRank " + std::to_string(c.boss) + " 1 3"});
    const std::string before = Snapshot("ZJShiLian");
    EXPECT_EQ(Trial().ExecuteGetRankReward(c.boss), c.paid);
    EXPECT_EQ(Held(6), c.jianXin);
    EXPECT_EQ(Held(7), c.daoPo);
    EXPECT_EQ(Held(18001), c.ore);
    bool extraShown = false;
    for (const auto& t : toasts.toasts()) extraShown |= t.find("通关加成额外获得") != std::string::npos;
    EXPECT_EQ(extraShown, c.extraShown);
    if (!c.paid) {
      EXPECT_EQ(Snapshot("ZJShiLian"), before);
      // A refused claim keeps the best damage, read from the planted 50003 as 5000.
      EXPECT_EQ(Trial().GetBossHurt(c.boss), 5000);
      continue;
    }
    EXPECT_EQ(Trial().GetBossHurt(c.boss), 0);
    EXPECT_TRUE(Trial().IsGetRankReward());
    // The reset reaches the stored document as a plain 0, without the added 3 that recorded damage
    // carries.
    EXPECT_NE(Stored("ZJShiLian").find(R"("hurt":0,)"), std::string::npos);
    // One claim a day, whatever the boss.
    const std::string after = Snapshot("ZJShiLian");
    EXPECT_FALSE(Trial().ExecuteGetRankReward(c.boss));
    EXPECT_EQ(Snapshot("ZJShiLian"), after);
  }
}

TEST_P(RankRulesTest, TheExtraNamesItsItemAndCount) {
  Rebuild(Day(kTue, 9), {{"ZhenWuDian", HallDoc(1)}});
  fake().shiLianRanks[10010] = Ranking(1);
  Trial().LoadRankData(10010, nullptr, 1, 100);
  ASSERT_TRUE(Trial().ExecuteGetRankReward(10010));
  // The band's reward is announced first and the full-clear extra second, each in its own message.
  ASSERT_EQ(toasts.toasts().size(), 2u);
  EXPECT_EQ(toasts.toasts()[0], "获得剑心+30");
  EXPECT_NE(toasts.toasts()[1].find("铁矿"), std::string::npos) << toasts.toasts()[1];
  // The last two bytes are plain letters and digits, so cutting there cannot split a Chinese
  // character.
  EXPECT_EQ(toasts.toasts()[1].substr(toasts.toasts()[1].size() - 2), "x3") << toasts.toasts()[1];
}

TEST_P(RankRulesTest, AClaimTakesItsRankOnlyFromTheClaimedBossesRanking) {
  Rebuild(Day(kSat, 9), {{"ZhenWuDian", HallDoc(1)}});
  // The last download ranks boss 10010, where the player is first.
  fake().shiLianRanks[10010] = Ranking(1);
  Trial().LoadRankData(10010, nullptr, 1, 3);
  EXPECT_EQ(Trial().GetMyRank(), 1);
  std::string before = Snapshot("ZJShiLian");
  // Rank 1 on the board of 10010 is not used for 30010; with no ranking of its own, the claim is
  // refused and nothing changes.
  EXPECT_FALSE(Trial().ExecuteGetRankReward(30010));
  EXPECT_EQ(Snapshot("ZJShiLian"), before);
  // The boss's own ranking pays.
  fake().shiLianRanks[30010] = Ranking(4);
  Trial().LoadRankData(30010, nullptr, 1, 3);
  EXPECT_TRUE(Trial().ExecuteGetRankReward(30010));
  EXPECT_EQ(Held(8), 4);
  // A download that never answers keeps the ranking and its boss.
  fake().rankAnswer = FakePlatform::RankAnswer::Never;
  Trial().LoadRankData(10010, nullptr, 1, 3);
  EXPECT_EQ(Trial().GetMyRank(), 4);
  // The boss id belongs to the ranking that arrived, not to the latest request, so rank and boss
  // always stay a pair.
  EXPECT_EQ(Trial().player100ShiLianRankBossId, 30010);
}

TEST_P(RankRulesTest, TheClaimTimeOfABossIsKeptAsText) {
  Rebuild(Day(kTue, 9));
  Trial().SetLastGetRewardTime(10010, Day(kTue, 9));
  // The time is kept in the boss's damage entry. As none exists yet, the call stores nothing and
  // the text stays empty.
  EXPECT_EQ(Trial().GetLastGetRewardDateTime(10010), "");
  // Any recorded damage creates the entry, and from then on a claim time can be kept.
  Trial().SetBossHurt(10010, 1);
  Trial().SetLastGetRewardTime(10010, Day(kTue, 9, 30));
  EXPECT_EQ(Trial().GetLastGetRewardDateTime(10010), TimeTool::TimeToStr(Day(kTue, 9, 30)));
  EXPECT_NE(Stored("ZJShiLian").find(R"("lastGetRewardTime":")" + TimeTool::TimeToStr(Day(kTue, 9, 30))), std::string::npos);
  Trial().ResetNormalRewardState();
  // After this call the day's claim counts as taken, so it closes the claim rather than opening
  // it.
  EXPECT_TRUE(Trial().IsGetRankReward());
}

// ---- trial exchange shop

TEST_P(RankRulesTest, TrialShopRefusalsChangeNothing) {
  struct Case {
    const char* name;
    int jianXin;
    bool fillBag, preHeld;
    int item, shop;
    std::vector<std::string> shown;
  };
  // Row 201 costs 10 of item 6, so 9 falls just short. An item already held is refused without a
  // message; the other two refusals tell the player why.
  const std::vector<Case> cases = {
      {"held item, silently", 100, false, true, 40002, 201, {}},
      {"too little of the pay item", 9, false, false, 40002, 201, {"剑心不足"}},
      {"full bag", 100, true, false, 40002, 201, {"背包已满"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild(Day(kThu));
    Cur().AddValue(6, c.jianXin, true);
    // Adds as many pieces as the bag can hold, which leaves no room for the purchase.
    if (c.fillBag) Cur().AddValue(18001, Module<Bag>(DataEnum::Bag).GetBagCapacity(), true);
    if (c.preHeld) Cur().AddValue(c.item, 1, true);
    // Preparing the case saves and announces things too; these are flushed and forgotten, so the
    // snapshot and the recorders show only the purchase attempt.
    Flush();
    Forget();
    const std::string before = Snapshot("ZJShiLian");
    EXPECT_FALSE(Trial().BuyShop(c.item, c.shop));
    EXPECT_EQ(toasts.toasts(), c.shown);
    EXPECT_EQ(Snapshot("ZJShiLian"), before);
    EXPECT_EQ(Raised(CV_EventType::CangJingItemStateChang), 0u);
    EXPECT_TRUE(marquee.empty());
  }
}

TEST_P(RankRulesTest, ATrialPurchasePaysAndOnlyARedItemGoesOnTheMarquee) {
  Rebuild(Day(kThu));
  Cur().AddValue(6, 35, true);
  Forget();
  EXPECT_TRUE(Trial().BuyShop(40002, 201));
  // The first row costs 10 and the second 20, so 35 goes to 25 and then to 5.
  EXPECT_EQ(Held(6), 25);
  EXPECT_EQ(Held(40002), 1);
  EXPECT_TRUE(Trial().ContainShopId(201));
  EXPECT_TRUE(marquee.empty());
  EXPECT_TRUE(Trial().BuyShop(40001, 202));
  EXPECT_EQ(Held(6), 5);
  EXPECT_EQ(Held(40001), 1);
  EXPECT_EQ(marquee, std::vector<std::string>{"少侠藏经阁兑换获得铁剑"});
  EXPECT_EQ(Raised(CV_EventType::CangJingItemStateChang), 2u);
  ASSERT_EQ(toasts.toasts().size(), 2u);
  EXPECT_NE(toasts.toasts()[1].find("铁剑"), std::string::npos) << toasts.toasts()[1];
  // The row paid in another item takes that one.
  Cur().AddValue(7, 5, true);
  EXPECT_TRUE(Trial().BuyShop(30020, 203));
  // The price of 5 is taken from item 7 in full, while the 5 left of item 6 are untouched.
  EXPECT_EQ(Held(7), 0);
  EXPECT_EQ(Held(6), 5);
}

TEST_P(RankRulesTest, AHandBackRemovesOnePieceAndALearnedRedArtMarksItsRowUsed) {
  Rebuild(Day(kThu));
  Cur().AddValue(40002, 2, true);
  Forget();
  // The argument is a shop row, not an item: row 201 leads to item 40002. One of the two pieces
  // goes, and nothing of item 6 is paid back for it.
  EXPECT_TRUE(Trial().HuiShouShop(201));
  EXPECT_EQ(Held(40002), 1);
  EXPECT_EQ(Held(6), 0);
  EXPECT_EQ(Raised(CV_EventType::CangJingItemStateChang), 1u);
  // A refused hand-back raises no event, so the count below stays at 1.
  EXPECT_FALSE(Trial().HuiShouShop(202)) << "nothing held";
  EXPECT_EQ(Raised(CV_EventType::CangJingItemStateChang), 1u);

  EXPECT_FALSE(Trial().IsUsedShop(203));
  EXPECT_FALSE(Trial().IsUsedShop(201)) << "an item that teaches no art";
  // The art is entered directly in the learned list, so the row changes to used without a purchase
  // or a lesson.
  Module<WuXue>(DataEnum::WuXue)._Data.learnRedWuXue.push_back(30020);
  EXPECT_TRUE(Trial().IsUsedShop(203));
}

// Test names may hold only letters, digits and underscores, so the zone's slash cannot appear in
// them. The lambda knows just two zones: a third would be named Shanghai as well and clash, so it
// needs its own branch.
INSTANTIATE_TEST_SUITE_P(Zones, RankRulesTest, ::testing::Values("UTC", "Asia/Shanghai"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "UTC" ? std::string("Utc") : std::string("Shanghai");
                         });

}  // namespace
