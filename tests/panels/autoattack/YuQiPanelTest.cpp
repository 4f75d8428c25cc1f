// The automatic attack's panel: level, rate, artifact note, experience bar, top level, the
// burst countdown and its advert buttons.
#include <gtest/gtest.h>

#include "core/UIOpenPanelMgr.h"
#include "engine/time/Time.h"
#include "panels/autoattack/UIYuQiPanel.h"
#include "panels/stall/MarketWorld.h"

namespace stall_test {
namespace {

// Each test plants saved data for the automatic attack, opens the panel through the manager, then
// reads texts, visibility and the bar's width back from the scene objects. Plant() has to run
// before Open(), because opening can already spend experience on a level. Player data and the time
// scale are shared state that outlives a panel, so cases reset what they changed. P(), T() and S()
// look the panel up anew on each call, so they keep no pointer to an earlier one.
class YuQiPanel : public MarketWorld {
 protected:
  // Opens the panel through the manager (the button opens it only once unlocked).
  UIYuQiPanel* Open() {
    // Enters only when the panel root is absent, so a test that calls Enter() itself does not
    // enter twice.
    if (!Obj(kPanels)) Enter();
    UIOpenPanelMgr::Instance()->OpenPanel("UIYuQiPanel", nullptr);
    Settle();
    engine::GameObject* g = Obj(kYuQiPanel);
    // Null here means the manager opened nothing; the first test asserts on it before reading the
    // panel.
    return g ? g->GetComponent<UIYuQiPanel>() : nullptr;
  }
  engine::GameObject* P() { return Obj(kYuQiPanel); }
  std::string T(const std::string& path) { return TextAt(P(), "BG/" + path); }
  bool S(const std::string& path) { return Shown(P(), "BG/" + path); }
  float BarWidth() { return Child(P(), "BG/expState/barBg/process")->rectTransform()->sizeDelta.x; }
  static void Plant(bool unlocked, int lv, int64_t exp) {
    // InitData() comes first so that no burst or level from an earlier case survives; the level
    // and the unlock flag are then written straight into the data, past any rule for earning them.
    yuqi().InitData();
    yuqi()._Data.lv = lv;
    yuqi()._Data.isUnlock = unlocked;
    Hold(CurrencyEnum::YuQiEXP, exp);
  }
};

TEST_F(YuQiPanel, ShowsTheLevelTheRateTheArtifactNoteAndTheExperienceAfterSpendingIt) {
  struct Case {
    const char* what;
    bool unlocked;
    int lv;
    int64_t exp;
    std::vector<int> artifacts;
    std::string level, rate, progress;
    float width;  // of 600
    bool note;
  };
  // The width is 600 x held / step: 5 of 20 gives 150. With 35 held at level 2, opening pays 20
  // for level 3 and leaves 15 of 40, so 225.
  const Case cases[] = {
      {"part of the way", true, 2, 5, {}, "第2重", "1.25次每秒", "5/20", 150, false},
      {"a level paid on opening", true, 2, 35, {}, "第3重", "1.5次每秒", "15/40", 225, false},
      {"with the artifact", true, 1, 0, {3}, "第1重", "2次每秒", "0/10", 0, true},
      // Locked, nothing is spent: the bar runs past its full width.
      {"locked with more than the step", false, 1, 30, {}, "第1重", "0次每秒", "30/10", 1800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, artifact 3 from the third case would still raise the rate and show the note in
    // the fourth.
    hall().InitData();
    for (int a : c.artifacts) hall().AddShenQi(a);
    Plant(c.unlocked, c.lv, c.exp);
    Enter();
    UIYuQiPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->processMaxWidth, 600);
    EXPECT_EQ(T("txtLv"), c.level);
    EXPECT_EQ(T("txtAtkSpeed"), c.rate);
    EXPECT_EQ(S("shenqiDesc"), c.note);
    EXPECT_EQ(T("expState/txtProcess"), c.progress);
    // Checked in the locked case too, although expState is hidden then: the width is set
    // regardless and is not clamped.
    EXPECT_FLOAT_EQ(BarWidth(), c.width);
    EXPECT_FLOAT_EQ(Child(P(), "BG/expState/barBg/process")->rectTransform()->sizeDelta.y, 40);
    EXPECT_EQ(S("expState"), c.unlocked);
    EXPECT_EQ(S("burstBtn"), c.unlocked);
    EXPECT_EQ(S("unlockBtn"), !c.unlocked);
    EXPECT_FALSE(S("maxFlag"));
    EXPECT_FALSE(S("txtTime"));
    EXPECT_EQ(T("txtTip"), c.unlocked ? "攻速提示" : "未解锁");
  }
}

TEST_F(YuQiPanel, AtTheTopLevelOnlyTheMaxMarkShows) {
  // Level 4 is the top, so the 7 experience held has no next step to be measured against.
  Plant(true, 4, 7);
  Open();
  EXPECT_TRUE(S("maxFlag"));
  EXPECT_FALSE(S("expState"));
  EXPECT_FALSE(S("txtTip"));
  EXPECT_FALSE(S("burstBtn"));
  EXPECT_FALSE(S("txtTime"));
  EXPECT_EQ(T("txtLv"), "第4重");
}

TEST_F(YuQiPanel, ABurstCountsDownInUnscaledSecondsFromItsMinutesAndSeconds) {
  Plant(true, 2, 0);
  yuqi().StartBurst();
  // Asserted first because the countdown texts below all start from these 75 seconds, 60 + 15.
  ASSERT_EQ(yuqi().GetBurstingReleaseTime(), 75);
  Open();
  EXPECT_TRUE(S("txtTime"));
  EXPECT_EQ(T("txtTime"), "01:15");
  EXPECT_FALSE(S("burstBtn"));
  EXPECT_EQ(T("txtTip"), "爆发中");
  EXPECT_EQ(T("txtAtkSpeed"), "3次每秒");
  // The game held still (as during a burst advert): the shown seconds still run.
  engine::Time::SetTimeScale(0);
  // The extra 0.05 keeps the check clear of the tick itself. After 2 more seconds 3.05 have
  // passed, which is three whole ticks: 75 - 3 = 72, or 01:12.
  h.Run(1.05);
  EXPECT_EQ(T("txtTime"), "01:14");
  h.Run(2.0);
  EXPECT_EQ(T("txtTime"), "01:12");
  // The scale is global, so leaving it at 0 would freeze later tests. Only EXPECT checks stand
  // between the two calls, so a failed one still reaches this line.
  engine::Time::SetTimeScale(1);
}

TEST_F(YuQiPanel, TheEndOfTheBurstRefreshesThePanel) {
  Plant(true, 2, 0);
  yuqi().StartBurst();
  Open();
  ASSERT_TRUE(S("txtTime"));
  // One second left and one Update() by hand end the burst. No frame is run before the checks, so
  // the panel has to refresh within that call.
  yuqi().burstTime = 1;
  yuqi().Update();
  EXPECT_FALSE(S("txtTime"));
  EXPECT_TRUE(S("burstBtn"));
  EXPECT_EQ(T("txtTip"), "攻速提示");
  EXPECT_EQ(T("txtAtkSpeed"), "1.25次每秒");
}

TEST_F(YuQiPanel, ItsAdvertButtonsUnlockAndStartABurstOnceTheAdvertIsWatched) {
  Plant(false, 1, 0);
  Open();
  TapAndSettle(std::string(kYuQiPanel) + "/BG/unlockBtn");
  EXPECT_EQ(platform.fake().adsPlacements, std::vector<std::string>{"ads_yuqi_unlock"});
  EXPECT_TRUE(yuqi().IsUnlock());
  EXPECT_FALSE(S("unlockBtn"));
  ASSERT_TRUE(S("burstBtn"));

  // A cancelled advert must not start the burst, yet its request is still recorded, which is why
  // ads_yuqi_baofa appears twice in the list below.
  platform.fake().adsAnswer = FakePlatform::Answer::Cancel;
  TapAndSettle(std::string(kYuQiPanel) + "/BG/burstBtn");
  EXPECT_FALSE(yuqi().IsInBursting());
  platform.fake().adsAnswer = FakePlatform::Answer::AtOnce;
  TapAndSettle(std::string(kYuQiPanel) + "/BG/burstBtn");
  EXPECT_EQ(platform.fake().adsPlacements,
            (std::vector<std::string>{"ads_yuqi_unlock", "ads_yuqi_baofa", "ads_yuqi_baofa"}));
  EXPECT_TRUE(yuqi().IsInBursting());
  EXPECT_TRUE(S("txtTime"));
  EXPECT_FALSE(S("burstBtn"));
}

}  // namespace
}  // namespace stall_test
