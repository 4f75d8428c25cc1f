// Lucky silver and the advert multiplier: the offer, the amount before the second advert
// (talent, privilege, cap), the random factor and its fade on scaled time, and the grant at
// closing, once.
#include <set>

#include "../offline/OfflineWorld.h"
#include "config/ConfigEnums.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "panels/luckysilver/UIAdsRewardFanBeiPanel.h"

namespace offline_test {
namespace {

constexpr const char* kOffer = "UIBaFangPanel";
constexpr const char* kMultiplier = "UIAdsRewardFanBeiPanel";
const std::string kOfferPath = std::string(kPanels) + "/" + kOffer;
const std::string kMulPath = std::string(kPanels) + "/" + kMultiplier;
// The gain colour goes into the text as an opening tag, so a multiplied amount reads
// "<#5D9343>3000</color>".
const std::string kGain = "#5D9343";

// The tests go through the real entry, buttons and faked adverts, and read the panel's fields only
// for amounts the screen does not show.
class LuckySilver : public OfflineWorld {
 protected:
  void SetUp() override {
    SetNewPlayer(true);  // nothing opens by itself
    // Both settings are needed: a new player gets no sign-in panel, and an empty reward opens no
    // offline panel. Either one would stand in front of the entry button.
    PlantReward(0, 0, 0, 0);
  }
  static void SetTalent(int value) {
    auto& t = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
    // The whole map is cleared, so a value of 0 means the talent is absent, not present at level
    // 0.
    t.haveTalents.clear();
    if (value > 0) t.haveTalents[ETalentType::BaFangLaiCaiFanBei] = value;
  }
  // The privilege add in hundredths (270: 2.7).
  static void SetPrivilege(int hundredths) {
    auto& p = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan);
    // As with the talent, 0 leaves the privilege out altogether.
    p.haveTeQuan.clear();
    if (hundredths > 0) p.haveTeQuan[ETeQuanType::BaFangLaiCaiGetCurrencyBaseAdd] = hundredths;
  }
  // The offer through its entry, its advert watched: the multiplier stands in its place.
  void ToMultiplier() {
    // Enter is called again on each use, so a loop can go through the two adverts from the start
    // for every row. A failed ASSERT ends only this helper, not the test that called it.
    Enter();
    ASSERT_TRUE(h.Tap(kBaFangBtn));
    h.Step(kFrame, 4);
    ASSERT_NE(Panel(kOffer), nullptr);
    ASSERT_TRUE(h.Tap(kOfferPath + "/BG/AdsBtn"));
    h.Step(kFrame, 4);
    ASSERT_NE(Panel(kMultiplier), nullptr);
  }
  UIAdsRewardFanBeiPanel* multiplier() { return Comp<UIAdsRewardFanBeiPanel>(kMulPath); }
  std::string Reward() { return TextOf(kMulPath + "/BG/txtReward"); }
};

TEST_F(LuckySilver, TheOfferNamesTheSilverAndTheBonusSources) {
  struct Case {
    int talent, privilege;
    const char* line;
  };
  // The bonuses are only named here. The offered amount stays 1000 in every row, and they count
  // later, in the multiplier panel.
  for (const Case& c : {Case{0, 0, ""}, Case{3, 0, "加成:赋"}, Case{0, 270, "加成:权"}, Case{3, 270, "加成:赋、权"}}) {
    SCOPED_TRACE(c.line);
    SetTalent(c.talent);
    SetPrivilege(c.privilege);
    Enter();
    ASSERT_TRUE(h.Tap(kBaFangBtn));
    h.Step(kFrame, 4);
    EXPECT_EQ(TextOf(kOfferPath + "/BG/txtDesc"), "看广告得1000");
    EXPECT_EQ(TextOf(kOfferPath + "/BG/txtAdditive"), c.line);
  }
}

TEST_F(LuckySilver, AnUnwatchedOfferAdvertChangesNothing) {
  Enter();
  ASSERT_TRUE(h.Tap(kBaFangBtn));
  h.Step(kFrame, 4);
  // The silver is read before the advert, so the comparison covers the whole time after the tap.
  const int64_t silver = Held(1);
  fake().adsAnswer = FakePlatform::Answer::Cancel;
  ASSERT_TRUE(h.Tap(kOfferPath + "/BG/AdsBtn"));
  h.Run(1);
  EXPECT_NE(Panel(kOffer), nullptr);
  EXPECT_EQ(Panel(kMultiplier), nullptr);
  EXPECT_EQ(Held(1), silver);
}

TEST_F(LuckySilver, TheWatchedOfferOpensTheMultiplierInItsPlaceOnTheSameBackdrop) {
  ToMultiplier();
  EXPECT_EQ(fake().adsPlacements, (std::vector<std::string>{"ads_bafang"}));
  h.Run(1);
  // The offer has given way to the multiplier, and one backdrop remains, neither doubled nor lost
  // in the change.
  EXPECT_EQ(Panel(kOffer), nullptr);
  EXPECT_EQ(Backdrops(), 1);
  UIAdsRewardFanBeiPanel* m = multiplier();
  EXPECT_EQ(m->itemId, 1);
  // `oldCount` is the offered silver, and the range of 2 to 3 is what the second advert may
  // multiply it by.
  EXPECT_EQ(m->oldCount, 1000);
  EXPECT_EQ(m->randDown, 2);
  EXPECT_EQ(m->randUp, 3);
  EXPECT_EQ(Reward(), "银两+1000");
  EXPECT_EQ(TextOf(kMulPath + "/BG/adsState/txtRandDesc"), "2到3倍");
  EXPECT_TRUE(Shown(kMulPath + "/BG/adsState"));
  EXPECT_FALSE(Shown(kMulPath + "/BG/btnConfirm"));
  EXPECT_FALSE(Shown(kMulPath + "/BG/line"));
}

TEST_F(LuckySilver, TheAmountBeforeTheSecondAdvertTakesTheTalentAndThePrivilegeUpToTheCap) {
  struct Case {
    const char* name;
    int talent, privilege;
    int64_t first;
  };
  // The talent multiplies the 1000, the privilege is cut to a whole number and added, and the cap
  // of 5000 comes last. Talent 3 with 2.7 gives 3000 + 2 = 3002. Talent 10 would give 10000 and
  // stops at 5000, and talent 5 with the privilege would give 5002 and stops there too.
  const Case cases[] = {
      {"neither", 0, 0, 1000},
      {"talent 3", 3, 0, 3000},
      {"talent 10, capped", 10, 0, 5000},
      {"privilege 2.7 adds 2", 0, 270, 1002},
      {"talent 3 and privilege 2.7", 3, 270, 3002},
      {"talent 5 and privilege: the cap holds", 5, 270, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTalent(c.talent);
    SetPrivilege(c.privilege);
    ToMultiplier();
    EXPECT_EQ(multiplier()->firstCount, c.first);
    EXPECT_EQ(Reward(), "银两+" + std::to_string(c.first));
  }
}

TEST_F(LuckySilver, TheFactorIsAWholeNumberOfTheRangeBothEndsIncluded) {
  std::set<int64_t> seen;
  // A single draw shows one factor only, so many seeds are tried until both ends of the range have
  // come up.
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    engine::Random::Seed(seed);
    ToMultiplier();
    ASSERT_TRUE(h.Tap(kMulPath + "/BG/adsState/AdsBtn"));
    UIAdsRewardFanBeiPanel* m = multiplier();
    ASSERT_TRUE(m->isFanBei);
    // Without talent or privilege the amount is 1000, so a whole factor leaves no remainder and
    // the division below gives the factor itself.
    ASSERT_EQ(m->fanbeiCount % 1000, 0);
    seen.insert(m->fanbeiCount / 1000);
  }
  // Comparing the whole set proves two things: both ends occur, and nothing outside them does.
  EXPECT_EQ(seen, (std::set<int64_t>{2, 3}));
}

TEST_F(LuckySilver, TheMultipliedAmountFadesInInTheGainColourOnScaledTime) {
  engine::Random::SetScript({0.99f});  // the top of the range: 3
  ToMultiplier();
  ASSERT_TRUE(h.Tap(kMulPath + "/BG/adsState/AdsBtn"));
  // The multiplied amount is fixed at the tap, while the text still shows the old one until the
  // fade reaches its turn.
  EXPECT_EQ(multiplier()->fanbeiCount, 3000);
  EXPECT_TRUE(Shown(kMulPath + "/BG/line"));
  EXPECT_FALSE(Shown(kMulPath + "/BG/adsState"));
  EXPECT_TRUE(Shown(kMulPath + "/BG/btnConfirm"));
  auto* group = Obj(kMulPath + "/BG/txtReward")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Frozen time holds the change.
  engine::Time::SetTimeScale(0);
  // Two seconds would be enough for the whole fade, so an unchanged text and full alpha show that
  // it does not run on real time.
  h.Run(2);
  EXPECT_EQ(Reward(), "银两+1000");
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  engine::Time::SetTimeScale(1);
  // After 0.6 s of scaled time the old text is fading out. By 0.8 s the new text has replaced it,
  // and by 1.1 s it is fully visible again.
  h.Run(0.6);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_EQ(Reward(), "银两+1000");
  h.Run(0.2);
  EXPECT_EQ(Reward(), "银两+<" + kGain + ">3000</color>");
  EXPECT_FALSE(Shown(kMulPath + "/BG/line"));
  h.Run(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(LuckySilver, CloseAndConfirmGrantOnceAndClosing) {
  struct Case {
    const char* name;
    bool second;
    std::vector<std::string> taps;
    int64_t gain;
  };
  // The scripted draw gives factor 2, so the second advert makes 2 x 1000 = 2000. Without it the
  // plain 1000 is granted.
  const Case cases[] = {
      {"confirm after the second advert, then close", true, {"/BG/btnConfirm", "/BG/CloseBtn"}, 2000},
      {"close without the second advert", false, {"/BG/CloseBtn", "/BG/CloseBtn"}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Random::SetScript({0.0f});  // the bottom of the range: 2
    ToMultiplier();
    // The silver is read with the multiplier already open, so the difference below is what closing
    // grants.
    const int64_t silver = Held(1);
    if (c.second) {
      ASSERT_TRUE(h.Tap(kMulPath + "/BG/adsState/AdsBtn"));
    }
    // The fade gets time to finish, and the recorder is cleared after it, so the toast list holds
    // the grant alone.
    h.Run(1);
    recorder->Clear();
    // The panel is fetched before the tap, because the second press has to reach the same object
    // within the same frame.
    UIAdsRewardFanBeiPanel* m = multiplier();
    ASSERT_TRUE(h.Tap(kMulPath + c.taps[0]));
    // The second press of the same frame finds the reward granted.
    m->OnClose();
    EXPECT_EQ(Held(1), silver + c.gain);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"获得银两+" + std::to_string(c.gain)}));
    h.Step(kFrame, 2);
    EXPECT_EQ(Panel(kMultiplier), nullptr);
    EXPECT_EQ(Backdrops(), 0);
    // The panel has gone, so the tap finds no button and returns false, and the silver stays as it
    // was.
    EXPECT_FALSE(h.Tap(kMulPath + c.taps[1]));
    EXPECT_EQ(Held(1), silver + c.gain);
  }
}

TEST_F(LuckySilver, QuittingBetweenTheAdvertsLosesTheAmount) {
  ToMultiplier();
  const int64_t silver = Held(1);
  // Destroying the panel skips OnClose, where the grant is made, so the amount from the first
  // advert is lost.
  engine::GameObject::Destroy(Panel(kMultiplier));
  h.Step(kFrame, 2);
  EXPECT_EQ(Held(1), silver);
}

}  // namespace
}  // namespace offline_test
