// The privilege panel: the level it opens on, browsing with wrap-around, the privilege rows
// and gift cells of a level, the buttons by level and claim, the claim, and the experience box.
#include "PrivilegeWorld.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/privilege/UITeQuanExpBox.h"
#include "panels/privilege/UITeQuanPanel.h"
#include "ui/CheckRedAddin.h"
#include "ui/UIItem.h"

namespace privilege_test {
namespace {

const std::string kBG = std::string(kPrivilege) + "/animaNode/BG";

class PrivilegePanel : public PrivilegeWorld {
 protected:
  // Hidden rows stay in the panel's list after a longer level, so only live, active ones count as
  // shown.
  std::vector<std::string> RowTexts(UITeQuanPanel* p) {
    std::vector<std::string> out;
    for (auto& row : p->additiveList)
      if (row.IsLive() && row->activeSelf()) out.push_back(row->GetComponent<engine::Text>()->text());
    return out;
  }
  // Pairs of item id and amount, in cell order, skipping hidden cells as RowTexts() skips hidden
  // rows.
  std::vector<std::pair<int, int64_t>> Cells(UITeQuanPanel* p) {
    std::vector<std::pair<int, int64_t>> out;
    for (auto& cell : p->packageItemList)
      if (cell.IsLive() && cell->gameObject()->activeSelf()) out.emplace_back(cell->Id(), cell->Cnt());
    return out;
  }
  // Which of the three buttons shows.
  std::string Button() {
    // Names are joined with "+", so two buttons showing together give "btnChongZhi+btnGet" and
    // fail the comparison, and none gives an empty string.
    std::string shown;
    for (const char* b : {"btnChongZhi", "btnGet", "AlreadyGetFlag"})
      if (Shown(kBG + "/btnGroup/" + b)) shown += (shown.empty() ? "" : "+") + std::string(b);
    return shown;
  }
};

// With level 5 and only 5 claimed, the search falls back to 4. With all five claimed nothing is
// left to find, so the panel opens on the player's own level. Level 0 has reached nothing and
// opens on 1.
TEST_F(PrivilegePanel, ItOpensOnTheHighestUnclaimedReachedLevel) {
  struct Case {
    int lv;
    std::vector<int> claimed;
    int opensOn;
  };
  const std::vector<Case> cases = {
      {0, {}, 1}, {5, {1, 2, 3}, 5}, {5, {5}, 4}, {5, {1, 2, 3, 4, 5}, 5}, {1, {}, 1}, {3, {1, 2, 3}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.lv) + " with " + std::to_string(c.claimed.size()) + " claimed");
    // Entering again for each case gives a new player and scene, so neither claims nor an open
    // panel carry over.
    Enter();
    PlantPrivilege(c.lv, c.claimed);
    UITeQuanPanel* p = OpenPrivilege();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->showLv, c.opensOn);
    EXPECT_EQ(TextOf(kBG + "/teQuanDetail/TitleLv/bg/txtLv"), "等级" + std::to_string(c.opensOn));
  }
}

// A new player opens on level 1. A step left from there lands on 6, the last level, and a step
// right from 6 returns to 1. The direct handler calls then check an ordinary step, 1 to 2 and
// back.
TEST_F(PrivilegePanel, BothArrowsWrapAroundTheLevels) {
  Enter();
  UITeQuanPanel* p = OpenPrivilege();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->showLv, 1);
  ASSERT_TRUE(h.Tap(kBG + "/teQuanDetail/LArrow"));
  EXPECT_EQ(p->showLv, 6);
  EXPECT_EQ(TextOf(kBG + "/teQuanDetail/TitlePackage/bg/txtLv"), "礼包6");
  ASSERT_TRUE(h.Tap(kBG + "/teQuanDetail/RArrow"));
  EXPECT_EQ(p->showLv, 1);
  p->OnRightArrowClick();
  EXPECT_EQ(p->showLv, 2);
  p->OnLeftArrowClick();
  EXPECT_EQ(p->showLv, 1);
}

TEST_F(PrivilegePanel, RowsShowEachPrivilegeOfTheLevelAndCellsTheGiftsUpToTheFirstEmptyPair) {
  struct Case {
    int lv;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int64_t>> cells;
  };
  const std::vector<Case> cases = {
      {1, {"类1<#19BD44>+5</color>", "类2<#19BD44>+5</color>"}, {{12, 50}, {40201, 2}}},
      // A fixed value in myriad units; the package stops at its empty second pair.
      {2, {"类1<#19BD44>+10</color>", "类2<#19BD44>+5</color>", "类3<#19BD44>+2万</color>"}, {{12, 100}}},
      // A ratio in per cent.
      {4, {"类1<#19BD44>+10</color>", "类2<#19BD44>+8</color>", "类3<#19BD44>+2万</color>", "类4<#19BD44>+3%</color>"},
       {{12, 200}, {40201, 1}}},
      {6, {"类1<#19BD44>+1</color>", "类2<#19BD44>+2</color>", "类3<#19BD44>+3</color>", "类4<#19BD44>+4%</color>",
           "类5<#19BD44>+5</color>", "类6<#19BD44>+6</color>", "类7<#19BD44>+7%</color>", "类8<#19BD44>+8</color>"},
       {{12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}}},
      // Back to a short level: the extra rows and cells hide again.
      {1, {"类1<#19BD44>+5</color>", "类2<#19BD44>+5</color>"}, {{12, 50}, {40201, 2}}},
  };
  Enter();
  UITeQuanPanel* p = OpenPrivilege();
  ASSERT_NE(p, nullptr);
  // One panel serves all the cases, so their order matters: level 6 fills eight rows and five
  // cells before level 1 needs only two of each.
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.lv));
    // Writing showLv skips the arrows and their wrapping; Refresh() then draws that level.
    p->showLv = c.lv;
    p->Refresh();
    EXPECT_EQ(RowTexts(p), c.rows);
    EXPECT_EQ(Cells(p), c.cells);
    EXPECT_EQ(TextOf(kBG + "/teQuanDetail/txtTip"), "达到" + std::to_string(c.lv));
  }
}

TEST_F(PrivilegePanel, TheButtonsFollowTheLevelAndTheClaim) {
  struct Case {
    int shown;
    const char* button;
  };
  Enter();
  // Level 3 with only package 2 claimed reaches every state: 1 and 3 can be claimed, 2 is already
  // taken, and 4 and 6 lie above the player's level.
  PlantPrivilege(3, {2});
  UITeQuanPanel* p = OpenPrivilege();
  ASSERT_NE(p, nullptr);
  for (const Case& c : std::vector<Case>{{1, "btnGet"}, {2, "AlreadyGetFlag"}, {3, "btnGet"}, {4, "btnChongZhi"}, {6, "btnChongZhi"}}) {
    SCOPED_TRACE(c.shown);
    p->showLv = c.shown;
    p->Refresh();
    EXPECT_EQ(Button(), c.button);
    // The red dot's type is the shown level as text, so it has to change with each level browsed.
    // The dot itself appears only where the package can be claimed.
    EXPECT_EQ(p->getRed->type_, std::to_string(c.shown));
    EXPECT_EQ(Shown(kBG + "/btnGroup/btnGet/Red"), std::string(c.button) == "btnGet");
  }
}

TEST_F(PrivilegePanel, AClaimPaysTheLevelsPackageAndRaisesTheRedDotRefresh) {
  Enter();
  PlantPrivilege(2, {});
  UITeQuanPanel* p = OpenPrivilege();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->showLv, 2);
  // The refresh the panel raises once the package is recorded (the payout raises its own before).
  int afterClaim = 0;
  // The check runs inside the event, so a refresh raised before the claim is recorded adds
  // nothing.
  Listen(CV_EventType::FlushRed, [&] { afterClaim += privilege().IsAlreadyGetPackage(2) ? 1 : 0; });
  ASSERT_TRUE(h.Tap(kBG + "/btnGroup/btnGet"));
  // Level 2's package is 100 of item 12, which arrives as ingots.
  EXPECT_EQ(Ingots(), 100);
  EXPECT_EQ(purse().GetValue(40401), 0) << "the pair after the empty one is not paid";
  EXPECT_EQ(afterClaim, 1);
  EXPECT_EQ(Button(), "AlreadyGetFlag");
  EXPECT_TRUE(privilege().IsAlreadyGetPackage(2));
  // A claimed level is refused and raises nothing.
  p->OnGetClick();
  // The handler is called directly because the button has given way to the flag; an unchanged
  // count and balance show that the second claim stopped early.
  EXPECT_EQ(afterClaim, 1);
  EXPECT_EQ(Ingots(), 100);
}

// The full bar is 590 wide and the next level needs 100 times its number. At level 1 with 100
// experience the bar is 100/200 of 590, or 295. At level 2, 450 of 300 would overshoot and is held
// at 590. Level 6 has no next level, so the need reads as infinite and the bar is full.
TEST_F(PrivilegePanel, TheBoxShowsTheExperienceTowardsTheNextLevelWithABarThatStopsAtFull) {
  struct Case {
    const char* what;
    int lv;
    int64_t exp;
    std::string progress;
    float width;
    bool top;
  };
  const std::vector<Case> cases = {
      {"halfway", 1, 100, "100/200", 295, false},
      {"nothing yet", 0, 0, "0/100", 0, false},
      {"beyond the need", 2, 450, "450/300", 590, false},
      {"the top level", 6, 70, "70/+∞", 590, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Enter();
    // Planted as the module holds it, experience it has not spent: at the top level the
    // currency raises nothing.
    PlantPrivilege(6, {});
    // Emptying the balance first makes the following add set it to exactly the case's amount.
    purse().SubValue(CurrencyEnum::TeQuanEXP, purse().GetValue(CurrencyEnum::TeQuanEXP), false);
    purse().AddValue(static_cast<int>(CurrencyEnum::TeQuanEXP), c.exp, false);
    // The case's level comes last: 450 experience added at level 2 could be spent on a rise to 3,
    // which needs only 300.
    PlantPrivilege(c.lv, {});
    UITeQuanPanel* p = OpenPrivilege();
    ASSERT_NE(p, nullptr);
    UITeQuanExpBox* box = p->expBox.get();
    const std::string b = kBG + "/expBox";
    EXPECT_EQ(TextOf(b + "/EXP/txtProcess"), c.progress);
    EXPECT_FLOAT_EQ(box->EXP->transform()->Find("imgProcess")->gameObject()->rectTransform()->sizeDelta.x, c.width);
    EXPECT_EQ(Shown(b + "/MaxFlag"), c.top);
    EXPECT_EQ(Shown(b + "/EXPTip"), !c.top);
    EXPECT_EQ(TextOf(b + "/TeQuanLv/txtTeQuanLv"), std::to_string(c.lv));
    if (!c.top) {
      EXPECT_EQ(TextOf(b + "/EXPTip/txtTeQuanLv"), "下级" + std::to_string(c.lv + 1));
      // The remainder is need minus experience, 200 - 100 = 100 in the halfway case. It is not
      // held at zero the way the bar is held at full, so 450 at level 2 reads -150.
      EXPECT_EQ(TextOf(b + "/EXPTip/expTip/txtExpTip1"), "差" + std::to_string(100 * (c.lv + 1) - c.exp));
    }
  }
}

TEST_F(PrivilegePanel, TheGiftBlockShowsBelowTheLevelWhosePackageHoldsTheGift) {
  struct Case {
    int lv;
    bool gift;
  };
  for (const Case& c : std::vector<Case>{{0, true}, {2, true}, {3, false}, {5, false}}) {
    SCOPED_TRACE(c.lv);
    Enter();
    // The gift's level comes out as 3 once Enter() has loaded the tables. The cases below sit on
    // both sides of it: 2 still shows the gift, while 3 itself already shows the role instead.
    ASSERT_EQ(UITeQuanExpBox::SongItemLv(), 3);
    PlantPrivilege(c.lv, {});
    ASSERT_NE(OpenPrivilege(), nullptr);
    EXPECT_EQ(Shown(kBG + "/expBox/SongObj"), c.gift);
    EXPECT_EQ(Shown(kBG + "/expBox/role"), !c.gift);
    if (c.gift) {
      EXPECT_EQ(TextOf(kBG + "/expBox/SongObj/txtTeQuanLv"), "赠3");
    }
  }
}

}  // namespace
}  // namespace privilege_test
