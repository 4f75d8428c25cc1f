// The start decision of the offline-reward entry and the offline-reward panel: its texts, the
// bonus line, payment after a watched advert, the dismiss and the sign-in that follows.
#include <tuple>

#include "OfflineWorld.h"
#include "config/ConfigEnums.h"
#include "core/EventManager.h"
#include "data/Shop.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"
#include "engine/ui/RichText.h"
#include "ui/DelayDelete.h"

namespace offline_test {
namespace {

constexpr const char* kOffline = "UIOfflineRewardPanel";
constexpr const char* kSignIn = "UIQitiandengluPanel";
const std::string kOfflinePath = std::string(kPanels) + "/" + kOffline;
const std::string kAdsBtn = kOfflinePath + "/BG/AdsBtn";

// What the rich text draws of a text (its tags left out).
std::string Drawn(const std::string& text) {
  std::string out;
  // The parser splits the text into runs of one style; joined again, they give the visible
  // characters.
  for (const auto& run : engine::ParseRichText(text, engine::RichTextStyle{}, true)) out += run.text;
  return out;
}

// The start decision is made inside Enter, so a test has to plant the reward, the player's state
// and the sign-in day before calling it.
class OfflineEntry : public OfflineWorld {
 protected:
  // A returning player with today's sign-in open, unless a case says otherwise.
  void SetUp() override {
    SetNewPlayer(false);
    SetSignInDay(2, true);
  }
};

// The middle fields describe the saved state, and the last three say what has to be on the screen
// after entering.
struct DecisionCase {
  const char* name;
  bool reward;
  int64_t seconds;
  bool newPlayer;
  bool dayOpen;
  bool buttonShown;
  bool offlineOpens;
  bool signInOpens;
};

TEST_F(OfflineEntry, TheStartDecisionOpensTheOfflinePanelTheSignInOrNothing) {
  // A reward has to be older than 60 s to open its panel: 61 s does, exactly 60 s does not. A
  // reward of 60 s still keeps the sign-in away, so nothing opens at all. Being new blocks the
  // sign-in but not the offline panel.
  const DecisionCase cases[] = {
      {"no reward, returning, open day", false, 0, false, true, false, false, true},
      {"no reward, new player", false, 0, true, true, false, false, false},
      {"no reward, day taken", false, 0, false, false, false, false, false},
      {"a reward and 61 s", true, 61, false, true, true, true, false},
      {"a reward and exactly 60 s", true, 60, false, true, false, false, false},
      {"a reward, 60 s and an open day: still no sign-in", true, 60, false, true, false, false, false},
      {"a reward and 61 s for a new player", true, 61, true, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A row without a reward has both silver amounts and the refreshes at zero.
    PlantReward(c.seconds, c.reward ? 500 : 0, 0, 0);
    SetNewPlayer(c.newPlayer);
    SetSignInDay(2, c.dayOpen);
    Enter();
    h.Step(kFrame, 4);
    EXPECT_EQ(Shown(kOfflineBtn), c.buttonShown);
    EXPECT_EQ(Panel(kOffline) != nullptr, c.offlineOpens);
    EXPECT_EQ(Panel(kSignIn) != nullptr, c.signInOpens);
    EXPECT_LE(Backdrops(), 1);
  }
}

TEST_F(OfflineEntry, OnlyRefreshesAreARewardToo) {
  // Both silver amounts are zero, so the 3 refreshes alone have to count as a reward. The 120 s
  // are well above the limit.
  PlantReward(120, 0, 0, 3);
  Enter();
  EXPECT_NE(Panel(kOffline), nullptr);
  EXPECT_TRUE(Shown(kOfflineBtn));
}

TEST_F(OfflineEntry, ClosingTheOfflinePanelPaidOrDismissedOpensTheSignInOverOneBackdrop) {
  // Paying and dismissing close the panel in different ways, and both have to lead to the sign-in.
  for (bool paid : {true, false}) {
    SCOPED_TRACE(paid ? "paid" : "dismissed");
    PlantReward(3300, 500, 0, 0);
    SetSignInDay(2, true);
    Enter();
    ASSERT_NE(Panel(kOffline), nullptr);
    EXPECT_EQ(Backdrops(), 1);
    ASSERT_TRUE(h.Tap(paid ? kAdsBtn : kOfflinePath + "/BG/ZanZheBtn"));
    // Every frame until the sign-in stands: never two backdrops.
    for (int i = 0; i < 60; ++i) {
      // The check runs after each frame, because two backdrops might overlap only briefly while
      // one panel replaces the other.
      h.Step(kFrame);
      EXPECT_LE(Backdrops(), 1);
    }
    EXPECT_EQ(Panel(kOffline), nullptr);
    ASSERT_NE(Panel(kSignIn), nullptr);
    EXPECT_EQ(Backdrops(), 1);
    ASSERT_TRUE(h.Tap(std::string(kPanels) + "/" + kSignIn + "/BG/CloseBtn"));
    // With no panel left to follow, closing the sign-in also has to take the backdrop away.
    h.Step(kFrame, 3);
    EXPECT_EQ(Panel(kSignIn), nullptr);
    EXPECT_EQ(Backdrops(), 0);
  }
}

TEST_F(OfflineEntry, ClosingItWithTheDayTakenOrForANewPlayerOpensNothing) {
  // Each pair has one reason for no sign-in: the day is already taken for a returning player, or
  // it is open but the player is new.
  for (auto [newPlayer, open] : {std::pair{false, false}, std::pair{true, true}}) {
    SCOPED_TRACE(newPlayer ? "new player" : "day taken");
    PlantReward(3300, 500, 0, 0);
    SetNewPlayer(newPlayer);
    SetSignInDay(2, open);
    Enter();
    ASSERT_TRUE(h.Tap(kOfflinePath + "/BG/ZanZheBtn"));
    h.Run(1);
    EXPECT_EQ(Panel(kOffline), nullptr);
    EXPECT_EQ(Panel(kSignIn), nullptr);
    EXPECT_EQ(Backdrops(), 0);
  }
}

TEST_F(OfflineEntry, ThePanelShowsTheMinutesTheTwoSilversAndTheRefreshes) {
  // 3300 s are 55 minutes of the 480 that count. 123456 is shortened to units of ten thousand with
  // two decimals, 12.3456 becoming 12.35, while 3300 is written in full.
  PlantReward(3300, 123456, 3300, 4);
  Enter();
  EXPECT_EQ(TextOf(kOfflinePath + "/BG/txtOfflineTime"), "离开55/480分");
  EXPECT_EQ(TextOf(kOfflinePath + "/BG/RowYuQi/txtRewardYuQi"), "+12.35万");
  EXPECT_EQ(TextOf(kOfflinePath + "/BG/RowFangShi/txtRewardFangShi"), "+3300");
  const std::string refreshes = TextOf(kOfflinePath + "/BG/RowRefresh/txtRewardRefreshCnt");
  EXPECT_EQ(refreshes, "+4次</color>");
  // The unmatched closing tag draws nothing.
  EXPECT_EQ(Drawn(refreshes), "+4次");
  // No artifact, talent or privilege applies here, so the bonus line is empty.
  EXPECT_EQ(TextOf(kOfflinePath + "/BG/txtAdditive"), "");
}

TEST_F(OfflineEntry, TheBonusLineNamesTheSourcesThatApply) {
  struct Case {
    const char* name;
    bool artifact, talent, privilege;
    const char* line;
  };
  const Case cases[] = {
      {"none", false, false, false, ""},
      {"the privilege alone", false, false, true, "加成:权"},
      {"talent and privilege", false, true, true, "加成:赋、权"},
      // An artifact lasts: the cases with one come last.
      {"the artifact alone", true, false, false, "加成:器"},
      {"artifact and talent", true, true, false, "加成:器、赋"},
      {"all three", true, true, true, "加成:器、赋、权"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& hall = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
    // The artifact stays owned from one row to the next, so it is bought only when its effect is
    // not there yet.
    if (c.artifact && hall.GetShenQiEffectValueRatio(EShenQiEffectType::OfflineRewardAdd) <= 0) {
      ASSERT_TRUE(hall.BuyShenQi(2, true));
    }
    auto& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
    // Talents and privileges can be taken back, so they are cleared and set anew for every row.
    talent.haveTalents.clear();
    if (c.talent) talent.haveTalents[ETalentType::OfflineRewardTimeLimit] = 2;
    auto& privilege = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan);
    privilege.haveTeQuan.clear();
    if (c.privilege) privilege.haveTeQuan[ETeQuanType::OfflineRewardExtraAdd] = 10;
    // This guards the order of the table: a row without the artifact placed after one that buys it
    // would fail here, not with a puzzling bonus line.
    if (!c.artifact) {
      ASSERT_LE(hall.GetShenQiEffectValueRatio(EShenQiEffectType::OfflineRewardAdd), 0.0f);
    }
    PlantReward(3300, 500, 0, 0);
    Enter();
    ASSERT_NE(Panel(kOffline), nullptr);
    EXPECT_EQ(TextOf(kOfflinePath + "/BG/txtAdditive"), c.line);
  }
}

TEST_F(OfflineEntry, AWatchedAdvertPaysOnceAndClosesAfterTheDelay) {
  PlantReward(3300, 123456, 3300, 4);
  const int64_t silver = Held(1);
  Shop& shop = PlayerData::GetDataForId<Shop>(DataEnum::Shop);
  const auto refreshesBefore = shop._Data.releaseRefreshCnt;
  int got = 0;
  auto owner = std::make_shared<int>(0);
  // The listener counts how often the reward is announced. It writes to a local variable, so it
  // has to be removed before the test ends.
  EventAction count = EventAction::Bind(owner.get(), [&got](const std::string&, const std::string&, const std::string&) { ++got; });
  EventManager::Instance().AddEventListener(CV_EventType::OfflineRewardGot, count);
  Enter();
  // The answers are held back until FlushAnswers, so the second tap starts another advert while
  // the first is still open.
  fake().adsAnswer = FakePlatform::Answer::Later;
  ASSERT_TRUE(h.Tap(kAdsBtn));
  ASSERT_TRUE(h.Tap(kAdsBtn));
  EXPECT_EQ(Held(1), silver);  // nothing before the advert ends
  fake().FlushAnswers();       // both adverts report back
  // Two adverts answer but one reward is paid: 123456 + 3300 = 126756 silver, with 4 refreshes and
  // a single event. The first payment empties the reward, so the second answer finds nothing to
  // pay.
  EXPECT_EQ(Held(1), silver + 123456 + 3300);
  EXPECT_EQ(shop._Data.releaseRefreshCnt, refreshesBefore + 4);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(offline().GetOfflineTime(), 0);
  EXPECT_EQ(fake().adsPlacements, (std::vector<std::string>{"ads_offline_reward", "ads_offline_reward"}));
  // The reward hides the entry; the panel stays for its closing delay, then goes.
  EXPECT_FALSE(Shown(kOfflineBtn));
  ASSERT_NE(Panel(kOffline), nullptr);
  // Closing is left to DelayDelete, so the panel still stands right after the payment and is gone
  // half a second later.
  EXPECT_TRUE(Panel(kOffline)->GetComponent<DelayDelete>()->enabled());
  h.Run(0.5);
  EXPECT_EQ(Panel(kOffline), nullptr);
  EventManager::Instance().RemoveEventListener(CV_EventType::OfflineRewardGot, count);
}

TEST_F(OfflineEntry, ACancelledAdvertKeepsThePanelAndTheReward) {
  // A cancelled and a failed advert have to end the same way, with nothing paid and nothing
  // closed.
  for (auto answer : {FakePlatform::Answer::Cancel, FakePlatform::Answer::Fail}) {
    PlantReward(3300, 500, 0, 0);
    Enter();
    const int64_t silver = Held(1);
    fake().adsAnswer = answer;
    ASSERT_TRUE(h.Tap(kAdsBtn));
    // Two seconds are longer than the closing delay after a payment, so a panel that had begun to
    // close would be gone by now.
    h.Run(2);
    EXPECT_NE(Panel(kOffline), nullptr);
    EXPECT_EQ(Held(1), silver);
    EXPECT_EQ(offline().GetOfflineTime(), 3300);
    EXPECT_TRUE(Shown(kOfflineBtn));
  }
}

TEST_F(OfflineEntry, TheDismissLeavesTheRewardAndTheEntryOpensThePanelAgainWithoutTheSignInAfter) {
  PlantReward(3300, 500, 0, 0);
  // With the day already taken, the first dismiss leads to no sign-in and leaves the screen empty
  // for the second opening.
  SetSignInDay(2, false);
  Enter();
  ASSERT_TRUE(h.Tap(kOfflinePath + "/BG/ZanZheBtn"));
  h.Run(1);
  EXPECT_EQ(Panel(kOffline), nullptr);
  // Dismissing closes the panel but keeps the full 3300 s of the reward, so the entry button stays
  // visible.
  EXPECT_EQ(offline().GetOfflineTime(), 3300);
  ASSERT_TRUE(Shown(kOfflineBtn));
  // Today opens meanwhile; the entry's own open is no start decision and leads nowhere.
  SetSignInDay(2, true);
  ASSERT_TRUE(h.Tap(kOfflineBtn));
  h.Step(kFrame, 4);
  ASSERT_NE(Panel(kOffline), nullptr);
  ASSERT_TRUE(h.Tap(kOfflinePath + "/BG/ZanZheBtn"));
  h.Run(1);
  EXPECT_EQ(Panel(kSignIn), nullptr);
  EXPECT_EQ(Backdrops(), 0);
}

TEST_F(OfflineEntry, TheRewardTakenElsewhereHidesTheEntry) {
  PlantReward(3300, 500, 0, 0);
  Enter();
  ASSERT_TRUE(Shown(kOfflineBtn));
  // The reward is taken through the data, not the panel. No frame is stepped before the check, so
  // the entry has to hide within this call.
  offline().GetReward();
  EXPECT_FALSE(Shown(kOfflineBtn));
}

}  // namespace
}  // namespace offline_test
