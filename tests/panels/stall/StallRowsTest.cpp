// The market page's stall rows: closed (price colour, red dot, opening) and open (level,
// income with the artifact factor, top level, level-up dot), and the income pop-up.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "panels/stall/MarketWorld.h"
#include "panels/stall/UIFangshiItem.h"

namespace stall_test {
namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

class StallRows : public MarketWorld {
 protected:
  engine::GameObject* RowObj(int id) { return Obj(RowPath(id)); }
  // The price text has to exist under the row; a missing child is not caught here as it is in
  // TextAt.
  engine::Color PriceColour(int id) {
    auto* t = Child(RowObj(id), "SystemOpen/OpenPsPanel/jinbiShow")->GetComponent<engine::Text>();
    return t->color;
  }
  bool OpenDot(int id) { return Shown(RowObj(id), "SystemOpen/OpenBtn/RedPoint"); }
  bool LvupDot(int id) { return Shown(RowObj(id), "SystemOpen/LvupBtn/RedPoint"); }
};

TEST_F(StallRows, AClosedStallShowsItsPriceWhiteWithTheDotFromExactlyThePriceOn) {
  struct Case {
    int64_t silver;
    engine::Color colour;
    bool dot;
  };
  // The price of stall 1 is 1000: exactly 1000 is enough and 999 is not. The mix of rising and
  // falling amounts also checks that the colour and the dot go back and forth.
  const Case cases[] = {{1000, kWhite, true}, {999, kRed, false}, {1001, kWhite, true}, {0, kRed, false}};
  OpenMarket();
  Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE("silver " + std::to_string(c.silver));
    Hold(CurrencyEnum::YinLiang, c.silver);
    // Refreshes the row directly, so that the test need not wait for its once-a-second check.
    Row(1)->ResetJieSuoColor();
    EXPECT_EQ(TextAt(RowObj(1), "SystemOpen/OpenPsPanel/jinbiShow"), "1000");
    EXPECT_EQ(PriceColour(1), c.colour);
    EXPECT_EQ(OpenDot(1), c.dot);
    EXPECT_TRUE(Shown(RowObj(1), "SystemOpen/OpenBtn"));
    EXPECT_FALSE(Shown(RowObj(1), "SystemOpen/LvupBtn"));
    EXPECT_FALSE(Shown(RowObj(1), "SystemOpen/GetBox"));
    EXPECT_FALSE(Shown(RowObj(1), "SystemOpen/NextLvPsPanel"));
  }
}

TEST_F(StallRows, ThePriceColourFollowsTheSilverOnceASecondOfGameTimeAndStandsStillAtTimeScaleZero) {
  OpenMarket();
  Hold(CurrencyEnum::YinLiang, 999);
  Enter();
  ASSERT_EQ(PriceColour(1), kRed);
  Hold(CurrencyEnum::YinLiang, 1000);
  Settle(1);
  EXPECT_EQ(PriceColour(1), kRed) << "checked again before its second was up";
  // Together with the frame before, this makes 61 frames of 1/60 second, just past the one-second
  // interval.
  Settle(60);
  EXPECT_EQ(PriceColour(1), kWhite);
  EXPECT_TRUE(OpenDot(1));

  engine::Time::SetTimeScale(0);
  Hold(CurrencyEnum::YinLiang, 0);
  // 180 frames would be three seconds at normal speed, but at scale 0 no game time passes and the
  // white from before stays.
  Settle(180);
  EXPECT_EQ(PriceColour(1), kWhite) << "checked while the game stood still";
  EXPECT_TRUE(OpenDot(1));
  engine::Time::SetTimeScale(1);
  // The timer may start this stretch partway through its second; 61 frames cover a full interval
  // either way.
  Settle(61);
  EXPECT_EQ(PriceColour(1), kRed);
  EXPECT_FALSE(OpenDot(1));
}

TEST_F(StallRows, ATapOnAClosedRowToastsThatItIsLockedAndOnAnOpenRowNothing) {
  OpenMarket();
  PlantStall(2, 1);
  Enter();
  TapAndSettle(RowPath(1));
  EXPECT_EQ(toasts, std::vector<std::string>{"没解锁"});
  // Emptied so that the open row is judged on its own tap and not on the closed row's toast.
  toasts.clear();
  TapAndSettle(RowPath(2));
  EXPECT_EQ(toasts, std::vector<std::string>{});
}

TEST_F(StallRows, OpeningPaysToastsTheRedNameAndShowsLevelOneWithItsIncomeAndNextGain) {
  OpenMarket();
  Hold(CurrencyEnum::YinLiang, 1000);
  Enter();
  TapAndSettle(RowPath(1) + "/SystemOpen/OpenBtn");
  EXPECT_EQ(toasts, std::vector<std::string>{"<color=#ff0000ff> 客栈</color>开张"});
  // The 1000 silver held is exactly the price, so nothing is left.
  EXPECT_EQ(Held(CurrencyEnum::YinLiang), 0);
  EXPECT_EQ(stalls().GetDataById(1).id, 1);
  EXPECT_EQ(stalls().GetDataById(1).lv, 1);
  engine::GameObject* row = RowObj(1);
  EXPECT_TRUE(Row(1)->isUnlock);
  EXPECT_EQ(TextAt(row, "SystemOpen/LvShow"), "LV.1");
  EXPECT_EQ(TextAt(row, "SystemOpen/XiaoYiFont"), "100每秒");
  // The gain is the difference to the next level, 120 - 100 = 20, not the next level's income.
  EXPECT_EQ(TextAt(row, "SystemOpen/NextLvPsPanel/NextLvXiaoyiFont"), "+20每秒");
  EXPECT_FALSE(Shown(row, "SystemOpen/OpenBtn"));
  EXPECT_FALSE(Shown(row, "SystemOpen/OpenPsPanel"));
  EXPECT_TRUE(Shown(row, "SystemOpen/NextLvPsPanel"));
  EXPECT_TRUE(Shown(row, "SystemOpen/LvupBtn"));
  EXPECT_TRUE(Shown(row, "SystemOpen/GetBox"));
  EXPECT_FALSE(Shown(row, "SystemOpen/MaxShow"));
}

TEST_F(StallRows, ARefusedOpeningLeavesTheRowTheStallAndTheSilverAsTheyWere) {
  OpenMarket();
  // One silver below the price, the nearest amount that must be refused.
  Hold(CurrencyEnum::YinLiang, 999);
  Enter();
  TapAndSettle(RowPath(1) + "/SystemOpen/OpenBtn");
  EXPECT_EQ(toasts, std::vector<std::string>{"银两不够"});
  EXPECT_EQ(Held(CurrencyEnum::YinLiang), 999);
  // An id of 0 in the record means that the stall has not been opened.
  EXPECT_EQ(stalls().GetDataById(1).id, 0);
  EXPECT_FALSE(Row(1)->isUnlock);
  EXPECT_TRUE(Shown(RowObj(1), "SystemOpen/OpenBtn"));
  EXPECT_FALSE(Shown(RowObj(1), "SystemOpen/LvupBtn"));
}

// The factors of the artifacts add up: 1 + 0.5 + 0.5 gives x2, where multiplying would give 2.25.
// The figure before the factor stays at the table's 100.
TEST_F(StallRows, TheIncomeTextShowsTheTableFigureFollowedByTheArtifactFactor) {
  struct Case {
    std::vector<int> artifacts;
    std::string income;
  };
  const Case cases[] = {
      {{}, "100每秒"},
      {{1}, "100每秒<#A30000>x1.5</color>"},
      {{1, 2}, "100每秒<#A30000>x2</color>"},
      // An artifact of another effect brings no factor.
      {{3}, "100每秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.artifacts.size()) + " artifacts");
    // Clears the artifacts of the case before, which would otherwise still count towards this
    // one's factor.
    hall().InitData();
    for (int a : c.artifacts) hall().AddShenQi(a);
    OpenMarket();
    PlantStall(1, 1);
    Enter();
    EXPECT_EQ(TextAt(RowObj(1), "SystemOpen/XiaoYiFont"), c.income);
  }
}

// The top is a matter of each stall's own table: stall 1 has it at level 5, while stall 3 has a
// single level and is there as soon as it opens. At level 4 the gain is 200000 - 180000 = 20000,
// shown as 2万.
TEST_F(StallRows, AtTheTopLevelTheMaxMarkShowsAndTheNextLevelAndItsButtonHide) {
  struct Case {
    int stall, lv;
    bool top;
    std::string level, next;
  };
  const Case cases[] = {
      {1, 1, false, "LV.1", "+20每秒"},
      {1, 4, false, "LV.4", "+2万每秒"},
      {1, 5, true, "LV.5", ""},
      {3, 1, true, "LV.1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stall " + std::to_string(c.stall) + " level " + std::to_string(c.lv));
    OpenMarket();
    PlantStall(c.stall, c.lv);
    Enter();
    engine::GameObject* row = RowObj(c.stall);
    EXPECT_EQ(TextAt(row, "SystemOpen/LvShow"), c.level);
    EXPECT_EQ(Shown(row, "SystemOpen/MaxShow"), c.top);
    EXPECT_EQ(Shown(row, "SystemOpen/NextLvPsPanel"), !c.top);
    EXPECT_EQ(Shown(row, "SystemOpen/LvupBtn"), !c.top);
    // At the top the next-level panel is hidden, so its text is not checked and the empty string
    // in the case is a placeholder.
    if (!c.top) {
      EXPECT_EQ(TextAt(row, "SystemOpen/NextLvPsPanel/NextLvXiaoyiFont"), c.next);
    }
  }
}

TEST_F(StallRows, TheLevelUpDotShowsWhileEveryMaterialOfTheStepIsHeld) {
  struct Case {
    const char* what;
    int stall, lv;
    std::vector<std::pair<int, int>> pieces;
    bool dot;
  };
  const Case cases[] = {
      {"both materials", 1, 1, {{3001, 2}, {3002, 1}}, true},
      {"one piece short", 1, 1, {{3001, 1}, {3002, 1}}, false},
      {"none", 1, 1, {}, false},
      // The column without an id asks for nothing.
      {"the counted materials of 当铺", 2, 1, {{3001, 1}, {3002, 1}}, true},
      {"at the top level", 1, 5, {{3001, 9}, {3002, 9}, {3003, 9}, {3004, 9}, {3005, 9}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one purse, so pieces left from one case could light the dot in the next.
    ClearPieces();
    OpenMarket();
    PlantStall(c.stall, c.lv);
    for (auto [item, n] : c.pieces) AddPieces(item, n);
    Enter();
    EXPECT_EQ(LvupDot(c.stall), c.dot);
    // The row must agree with the module's own answer as well as with the expected value.
    EXPECT_EQ(LvupDot(c.stall), stalls().IsLvupReady(c.stall));
  }
}

TEST_F(StallRows, TheRowFollowsAnUpgradeThroughTheStateEvent) {
  OpenMarket();
  PlantStall(1, 1);
  AddPieces(3001, 2);
  AddPieces(3002, 1);
  Enter();
  ASSERT_TRUE(LvupDot(1));
  // The upgrade goes to the module and not through the row's button, so the row can learn of it
  // only from the event.
  ASSERT_TRUE(stalls().LvupFangshi(1));
  Settle(1);
  EXPECT_EQ(TextAt(RowObj(1), "SystemOpen/LvShow"), "LV.2");
  EXPECT_EQ(TextAt(RowObj(1), "SystemOpen/XiaoYiFont"), "120每秒");
  // From level 2 to 3 the income rises by 150000 - 120 = 149880, which is 14.988 in units of 万 and
  // is rounded to 14.99.
  EXPECT_EQ(TextAt(RowObj(1), "SystemOpen/NextLvPsPanel/NextLvXiaoyiFont"), "+14.99万每秒");
  // The upgrade used up the pieces, and the next step needs three materials.
  EXPECT_FALSE(LvupDot(1));
}

class IncomePopUp : public StallRows {
 protected:
  engine::GameObject* Pop(int id) { return Child(RowObj(id), "SystemOpen/GetBox/Pop"); }
  engine::Vec2 PopAt(int id) { return Pop(id)->rectTransform()->anchoredPosition; }
  float PopAlpha(int id) { return Pop(id)->GetComponent<engine::CanvasGroup>()->alpha; }
};

// Follows one pop-up by its frames: it rises from 76 to 100 within half a second and fades over
// 0.7 seconds, so it is still partly visible when it stops moving.
TEST_F(IncomePopUp, EachPaymentPopsThePaidAmountThatRisesFadesAndHides) {
  OpenMarket();
  PlantStall(1, 3);
  Enter();
  ASSERT_FALSE(Pop(1)->activeSelf());
  stalls().GetAwardFromTime();
  // No frame has run since the payment, so the row has to show the pop-up within the call itself.
  EXPECT_TRUE(Pop(1)->activeInHierarchy());
  EXPECT_EQ(TextAt(Pop(1), "addawardBoxShow"), "+15万");
  EXPECT_FLOAT_EQ(PopAt(1).y, 76);
  EXPECT_FLOAT_EQ(PopAlpha(1), 1);
  // A quarter second in: the move's default out-quad ease is three quarters of the way, the
  // linear fade not yet half.
  Settle(15);
  // Halfway through the half-second move, out-quad gives 1 - 0.5 * 0.5 = 0.75, so y is 76 + 18 =
  // 94, and the alpha is about 0.64.
  EXPECT_NEAR(PopAt(1).y, 76 + 24 * 0.75f, 0.05f);
  EXPECT_NEAR(PopAlpha(1), 1 - 0.25f / 0.7f, 0.01f);
  Settle(15);
  EXPECT_FLOAT_EQ(PopAt(1).x, 0);
  EXPECT_FLOAT_EQ(PopAt(1).y, 100);
  EXPECT_NEAR(PopAlpha(1), 1 - 0.5f / 0.7f, 0.01f);
  EXPECT_TRUE(Pop(1)->activeSelf());
  // 43 frames make about 0.717 seconds, the first whole frame count past the end of the fade; at
  // 30 frames the object was still active.
  Settle(13);
  EXPECT_FLOAT_EQ(PopAlpha(1), 0);
  EXPECT_FALSE(Pop(1)->activeSelf());
}

TEST_F(IncomePopUp, ClosedStallsPopNothing) {
  OpenMarket();
  PlantStall(2, 1);
  Enter();
  stalls().GetAwardFromTime();
  Settle(1);
  EXPECT_FALSE(Pop(1)->activeSelf());
  EXPECT_FALSE(Pop(3)->activeSelf());
  EXPECT_TRUE(Pop(2)->activeSelf());
}

// Stall 3 earns 3 a second, which gives 3, 4.5 and 6 for the factors 1, 1.5 and 2. The 4.5 must
// come out as 4, so this is the case that tells truncation from rounding up.
TEST_F(IncomePopUp, TheAmountIsTruncatedInSinglePrecisionAsTheModulePaysIt) {
  struct Case {
    std::vector<int> artifacts;
    std::string shown;
  };
  const Case cases[] = {{{}, "+3"}, {{1}, "+4"}, {{1, 2}, "+6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.artifacts.size()) + " artifacts");
    hall().InitData();
    for (int a : c.artifacts) hall().AddShenQi(a);
    OpenMarket();
    PlantStall(3, 1);
    // With an empty purse the balance after the payment is the payment itself, which the last
    // comparison relies on.
    Hold(CurrencyEnum::YinLiang, 0);
    Enter();
    stalls().get_time -= 1;  // one second since the last payment
    stalls().GetAwardFromTime();
    EXPECT_EQ(TextAt(Pop(3), "addawardBoxShow"), c.shown);
    EXPECT_EQ("+" + std::to_string(Held(CurrencyEnum::YinLiang)), c.shown) << "the pop-up shows what was paid";
  }
}

}  // namespace
}  // namespace stall_test
