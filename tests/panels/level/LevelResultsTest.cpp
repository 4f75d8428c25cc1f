// The panels after a boss fight: the defeat shortcuts, the victory and level-cleared chain,
// the run rating, the full-clear entry and tips.
#include "LevelWorld.h"
#include "core/EventManager.h"
#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/EQuality.h"
#include "data/SystemOpen.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "panels/level/UIBossFightFailPanel.h"
#include "panels/level/UIBossFightWinPanel.h"
#include "panels/level/UIPassLvResultPanel.h"
#include "ui/WeakGuidMgr.h"

namespace level_test {
namespace {

using E = CV_EventType;

class LevelResults : public LevelWorld {
 protected:
  // Feature types count from 1 and the list from 0, hence the minus one. All 14 slots are closed
  // first, so nothing stays open from an earlier case.
  void Features(bool wuxue, bool shop, bool bag) {
    auto& open = Module<SystemOpen>(DataEnum::SystemOpen)._data.data;
    open.assign(14, false);
    open[static_cast<size_t>(ESystemType::WuXue) - 1] = wuxue;
    open[static_cast<size_t>(ESystemType::Shop) - 1] = shop;
    open[static_cast<size_t>(ESystemType::Bag) - 1] = bag;
  }
  // A lost fight of level 1: the defeat panel, opened by the battle.
  engine::GameObject* Lose() {
    // The loss is reported straight to the fight once the boss is up, so no real combat has to be
    // played out. The three frames let the panel arrive; the result is null if it did not.
    BossUp();
    fight->OnBossFightFinish(false);
    Step(3);
    return Panel("UIBossFightFailPanel");
  }
  engine::GameObject* Win() {
    BossUp();
    Kill();
    // The victory panel comes some time after the kill, so the fight runs on for 4.2 s in short
    // frames before the panel is looked up.
    Run(4.2f, 0.05f);
    return Panel("UIBossFightWinPanel");
  }
};

TEST_F(LevelResults, TheDefeatPanelOffersTheShortcutsOfOpenFeatures) {
  struct Case {
    bool wuxue, shop, bag;
  };
  // The features open one after another, so each row differs from the one before by a single
  // shortcut.
  const Case cases[] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    Features(c.wuxue, c.shop, c.bag);
    engine::GameObject* fail = Lose();
    ASSERT_NE(fail, nullptr);
    SCOPED_TRACE(std::to_string(c.wuxue) + std::to_string(c.shop) + std::to_string(c.bag));
    EXPECT_EQ(ActiveAt(fail, "BG/Shortcuts/WuXueItem"), c.wuxue);
    EXPECT_EQ(ActiveAt(fail, "BG/Shortcuts/ShopItem"), c.shop);
    EXPECT_EQ(ActiveAt(fail, "BG/Shortcuts/BagItem"), c.bag);
    fail->GetComponent<UIBossFightFailPanel>()->OnClose();
    // Panels are found by name, so the old one has to be gone before the next Lose, or the lookup
    // could return it instead of the new panel.
    engine::GameObject::Destroy(fail);
    Run(0.6f);
  }
}

TEST_F(LevelResults, AShortcutSwitchesTheTabThenLeavesTheFightThenCloses) {
  struct Case {
    const char* button;
    std::string tab;
  };
  const Case cases[] = {{"WuXueItem", "0"}, {"ShopItem", "3"}, {"BagItem", "1"}};
  Features(true, true, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::GameObject* fail = Lose();
    ASSERT_NE(fail, nullptr);
    // Starting the fight and losing it may raise events of their own; clearing here leaves those
    // of the tap.
    events.Clear();
    engine::GameObject* button = fail->FindChild(std::string("BG/Shortcuts/") + c.button);
    ASSERT_NE(button, nullptr);
    h.Tap(button->Path());
    // The order is part of the check: the tab switches first, then the fight is left.
    EXPECT_EQ(events.Take({E::SwitchMainTap, E::ExitFight}), (std::vector<E>{E::SwitchMainTap, E::ExitFight}));
    Step();
    EXPECT_EQ(Panel("UIBossFightFailPanel"), nullptr);
    Run(0.6f);
    // Leaving the fight through a shortcut must also lift the pause.
    EXPECT_FALSE(fight->isPauseGame);
  }
  // The tab index goes out as its decimal text.
  Features(true, true, true);
  engine::GameObject* fail = Lose();
  ASSERT_NE(fail, nullptr);
  events.Clear();
  fail->GetComponent<UIBossFightFailPanel>()->SwitchMainTap(3);
  fail->GetComponent<UIBossFightFailPanel>()->OnClose();
  // Closing after the switch adds no second tab switch, and the two calls together leave the fight
  // once.
  ASSERT_EQ(events.Count(E::SwitchMainTap), 1u);
  EXPECT_EQ(events.events().front().info, "3");
  EXPECT_EQ(events.Count(E::ExitFight), 1u);
}

TEST_F(LevelResults, VictoryThenLevelClearedThenBackToTheNextLevel) {
  engine::GameObject* win = Win();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Cells(win->FindChild("BG/rewardParent")), (std::vector<std::string>{"1 x 160", "3 x 7"}));
  // The level moves on with the victory itself, before any panel is closed. The cleared panel
  // below must therefore still name the boss of level 1 while the current level is already 2.
  EXPECT_EQ(Lv().GetCurLevel(), 2);
  events.Clear();
  win->GetComponent<UIBossFightWinPanel>()->OnClose();
  Step(3);
  engine::GameObject* cleared = Panel("UIPassLevelPanel");
  ASSERT_NE(cleared, nullptr);
  EXPECT_EQ(TextAt(cleared, "BG/title"), "野猪王");
  EXPECT_EQ(TextAt(cleared, "BG/txtTitle"), "成功击败野猪王");
  EXPECT_EQ(TextAt(cleared, "BG/txtDesc"), "林中重归平静");
  // Closing the victory panel leads to the next panel and does not leave the fight; that waits for
  // the cleared panel to close.
  EXPECT_EQ(events.Count(E::ExitFight), 0u);
  cleared->GetComponent<UIPassLevelPanel>()->OnClose();
  // The repeated close must not leave the fight twice, as the count of 1 below shows.
  cleared->GetComponent<UIPassLevelPanel>()->OnClose();
  EXPECT_EQ(events.Count(E::ExitFight), 1u);
  Run(0.6f);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 10020);
}

TEST_F(LevelResults, TheVictoryCellsPutTheExtraExperienceLast) {
  Lv()._Data.curLevel = 2;  // boss 50020: 90 silver, experience 3
  Own({25, 26});            // 0.5 x 3 = 1.5 gives 1
  engine::GameObject* win = Win();
  ASSERT_NE(win, nullptr);
  // The extra experience is not added to the ordinary experience: item 3 has two cells, 3 from the
  // boss and 1 from the artifacts, instead of one cell of 4.
  EXPECT_EQ(Cells(win->FindChild("BG/rewardParent")), (std::vector<std::string>{"1 x 90", "3 x 3", "3 x 1"}));
  // Both experience cells have the same id, so the object's name at index 2 proves which of them
  // is last.
  EXPECT_EQ(win->FindChild("BG/rewardParent")->GetChild(2)->name(), "ExtraEXP");
}

TEST_F(LevelResults, TheRunRatingTakesTheRowOfItsUpLimitAndTheLastBeyondAll) {
  struct Case {
    int64_t seconds, power;
    std::string time, timeRating, powerRating;
    int timeStars, powerStars;
    EQuality timeQuality, powerQuality;
    const char *timeColour, *powerColour;
  };
  // A limit belongs to its own row: power 1000 still gets the first rating and 1001 the next.
  // Values beyond all limits, such as power 999999, keep the last one. The time drops its seconds
  // and pads the minutes: 99999 s is 27 h 46 min 39 s and shows 27 hours 46 minutes, while 61
  // minutes shows 01.
  const Case cases[] = {
      {59 * 60, 1000, "0小时59分钟", "迅捷", "初学", 4, 0, EQuality::Orange, EQuality::White, "#ea8815", "#000000"},
      {61 * 60, 1001, "1小时01分钟", "稳健", "小成", 2, 1, EQuality::Blue, EQuality::Green, "#5679ff", "#519d2d"},
      {1800, 5000, "0小时30分钟", "神速", "小成", 5, 1, EQuality::Red, EQuality::Green, "#E95353", "#519d2d"},
      {99999, 999999, "27小时46分钟", "稳健", "大成", 2, 3, EQuality::Blue, EQuality::Purple, "#5679ff", "#a854e9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Artifacts()._Data.gameTime = c.seconds;
    // With no extra time, the run time shown is the row's `seconds` alone.
    Artifacts()._Data.extraTime = 0;
    const int64_t power = c.power;
    // The hook gives the row's power for whichever attribute is asked. It holds a copy, so it does
    // not depend on the loop variable.
    GameHooks::GetAttributeValue.Install([power](int) { return power; });
    engine::GameObject* result = OpenPanel("UIPassLvResultPanel");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextAt(result, "BG/Time/txtFastTime"), c.time);
    EXPECT_EQ(TextAt(result, "BG/Time/txtFastTimePingJia"), GlobalFunc::GetColorName(c.timeRating, c.timeQuality));
    EXPECT_EQ(TextAt(result, "BG/Power/txtMaxPower"), std::to_string(c.power));
    EXPECT_EQ(TextAt(result, "BG/Power/txtMaxPowerPingJia"), GlobalFunc::GetColorName(c.powerRating, c.powerQuality));
    const std::tuple<const char*, int, const char*> bars[] = {{"BG/Time/TimeXing", c.timeStars, c.timeColour},
                                                              {"BG/Power/PowerXing", c.powerStars, c.powerColour}};
    for (const auto& [path, stars, colour] : bars) {
      engine::GameObject* bar = result->FindChild(path);
      ASSERT_NE(bar, nullptr);
      // The bar shows its stars by width, 32 units for each: 5 stars make 160, and 0 stars leave a
      // bar of no width.
      EXPECT_FLOAT_EQ(bar->rectTransform()->size().x, 32.0f * static_cast<float>(stars)) << path;
      engine::Color expected;
      // Colours are compared after parsing, so upper or lower case in the hex text makes no
      // difference.
      ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString(colour, expected));
      EXPECT_EQ(bar->GetComponent<engine::Image>()->color, expected) << path;
    }
    // The result panel is removed before the next row, so that the lookup by name finds the newly
    // opened one with the new numbers.
    engine::GameObject::Destroy(result);
    Step();
  }
}

TEST_F(LevelResults, ClosingTheResultOpensTheTipsAndTheTipsStartSoftGuide19) {
  // The guide manager has to be there before the tips go, since their end is what starts the
  // guide.
  auto* guides = engine::GameObject::Create("WeakGuidMgr", canvas, true)->AddComponent<WeakGuidMgr>();
  engine::GameObject* result = OpenPanel("UIPassLvResultPanel");
  ASSERT_NE(result, nullptr);
  result->GetComponent<UIPassLvResultPanel>()->OnClose();
  Step(3);
  engine::GameObject* tips = Panel("UIAllPassTipsPanel");
  ASSERT_NE(tips, nullptr);
  Run(0.5f);
  EXPECT_EQ(Panel("UIPassLvResultPanel"), nullptr);  // its closing animation has run
  // No guide runs while the tips still stand.
  EXPECT_EQ(guides->GetCurGuidId(), 0);
  // The tips are destroyed directly, without a close call, so the guide has to follow from the
  // object's removal.
  engine::GameObject::Destroy(tips);
  Step();
  EXPECT_EQ(guides->GetCurGuidId(), 19);
  EXPECT_FLOAT_EQ(guides->waitTime, 4);
}

TEST_F(LevelResults, TheFullClearEntryFollowsTheCycle) {
  auto* obj = engine::GameObject::Create("AllPassTipsBtn", canvas, true);
  obj->AddComponent<AllPassTipsBtn>();
  // The entry hides itself within its first frames, as no run has been cleared yet.
  Step(2);
  EXPECT_FALSE(obj->activeSelf());
  // Level 3 is the last one under the fixture's pass_lv_id, so winning here completes the run.
  Lv()._Data.curLevel = 3;
  Win();
  EXPECT_TRUE(Lv().IsPassLv());
  // The test raises no event of its own here; the victory alone has to bring the entry up.
  EXPECT_TRUE(obj->activeSelf());
  // Leaving the last fight opens the run result.
  fight->ExitBoss();
  Step(3);
  EXPECT_NE(Panel("UIPassLvResultPanel"), nullptr);
  Lv()._Data.isPassLv = false;
  Lv()._Data.curLevel = 1;
  // The cycle is reset by writing the fields, which tells nobody, so the event has to be raised by
  // hand.
  EventManager::Instance().EventTrigger(E::FlushLevel);
  EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
}  // namespace level_test
