// The rebirth confirmation (pause, rebirth, fades, boot scene) and the summary of the new run.
#include <gtest/gtest.h>

#include "RebirthWorld.h"
#include "battle/FightMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DataHooks.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "panels/attribute/UIAllTalentPanel.h"
#include "panels/rebirth/UIRestartRewardPanel.h"
#include "panels/rebirth/UIRestartTipPanel.h"
#include "ui/UIItem.h"

namespace rebirth_test {
namespace {

using Names = std::vector<std::string>;

// Fixture for the confirmation panel, opened the way a player reaches it: through the hall's
// rebirth button.
class Confirmation : public RebirthWorld {
 protected:
  // The run must count as cleared before the hall opens, since the hall shows its rebirth button
  // only then. The function returns void because ASSERT_TRUE requires it.
  void OpenConfirmation() {
    level()._Data.isPassLv = true;
    OpenHall();
    TapAndSettle(std::string(kHallBG) + "/restartBtn");
    ASSERT_TRUE(Obj(kConfirm)) << "no confirmation";
  }
  // Returns -1 when the object or its group is missing, a value no real alpha has, so it matches
  // neither 0 nor 1.
  static float Alpha(const std::string& path) {
    engine::GameObject* g = Child(Obj(kConfirm), path);
    auto* group = g ? g->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1;
  }
};

TEST_F(Confirmation, OpensOverTheHallWithItsMaskHidden) {
  OpenConfirmation();
  EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIZhenWuDianPanel", "UIRestartTipPanel"}));
  EXPECT_FALSE(Child(Obj(kConfirm), "ReadyMask")->activeSelf());
}

// Follows one confirmation from the tap to the boot scene. The rebirth itself is done at once,
// with state and tokens changed by the end of the tap, while the fades and the scene load follow
// on a timetable.
TEST_F(Confirmation, ConfirmPausesTheFightThenRebirthsFadesAndLoadsTheBootSceneAfterTheLastFade) {
  OpenConfirmation();
  // Gets one entry per rebirth, so it shows both the order against the pause and, by its size, how
  // often the rebirth ran.
  std::vector<std::string> order;
  // The rebirth clears the mission bar first of all: the fight must be paused by then.
  DataHooks::ClearMission.Install([&] {
    FightMgr* fight = FightMgr::Instance.get();
    order.push_back(fight && fight->isPauseGame ? "rebirth after pause" : "rebirth before pause");
  });
  ASSERT_TRUE(FightMgr::Instance.get());
  // The fight must be running beforehand, or a pause seen in the hook would prove nothing.
  ASSERT_FALSE(FightMgr::Instance->isPauseGame);
  SetTokens(4);
  TapAndSettle(std::string(kConfirm) + "/animaNode/BG/ConfirmBtn");
  EXPECT_EQ(order, (Names{"rebirth after pause"}));
  EXPECT_TRUE(hall().GetRestartState());
  EXPECT_EQ(Tokens(), 5);  // four kept, one given
  EXPECT_TRUE(Child(Obj(kConfirm), "ReadyMask")->activeSelf());

  // A second confirmation, by any way it arrives, rebirths nothing more.
  Obj(kConfirm)->GetComponent<UIRestartTipPanel>()->OnConfirmClick();
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(Tokens(), 5);

  // The tap itself settled 30 frames (0.5 s); the fades go on from there.
  struct Moment {
    double at;
    bool maskMid, t1Zero, t2Zero;
  };
  double now = 30 * kFrame;
  EXPECT_GT(Alpha("ReadyMask"), 0);
  EXPECT_LT(Alpha("ReadyMask"), 1);
  // The mask is full by 1.2 s, when the first text has begun to show. The second text is still at
  // zero at 1.55 s and visible at 2.0 s.
  for (const Moment m : {Moment{0.75, true, true, true}, Moment{1.2, false, false, true}, Moment{1.55, false, false, true},
                         Moment{2.0, false, false, false}}) {
    // Moments are absolute but Run takes a duration, so only the difference is played: 0.25 s for
    // the first, then 0.45 s up to 1.2.
    h.Run(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    if (m.maskMid) {
      EXPECT_LT(Alpha("ReadyMask"), 1);
    } else {
      EXPECT_FLOAT_EQ(Alpha("ReadyMask"), 1);
    }
    EXPECT_EQ(Alpha("ReadyMask/t1") == 0, m.t1Zero);
    EXPECT_EQ(Alpha("ReadyMask/t2") == 0, m.t2Zero);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "RebirthMain");
  }
  // Brackets the scene load: at 2.35 s the old scene is still active, and 0.15 s later, at 2.5 s,
  // the boot scene has replaced it together with its panels.
  h.Run(2.35 - now);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "RebirthMain");
  EXPECT_FALSE(Obj("BootMark"));
  h.Run(0.15);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "RebirthBoot");
  EXPECT_TRUE(Obj("BootMark"));
  EXPECT_FALSE(Obj(kPanels));
}

// Opened from the confirmation, the list leaves even an owned talent unmarked, unlike the same
// list opened from the summary.
TEST_F(Confirmation, ItsTalentListMarksNothing) {
  talents()._Data.talentIdList = {1001};
  OpenConfirmation();
  TapAndSettle(std::string(kConfirm) + "/animaNode/BG/TipBtn");
  EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIZhenWuDianPanel", "UIRestartTipPanel", "UIAllTalentPanel"}));
  engine::GameObject* content =
      Child(Obj(std::string(kPanels) + "/UIAllTalentPanel"), "animaNode/BG/itemView/Content");
  ASSERT_TRUE(content);
  ASSERT_EQ(content->childCount(), 3);
  for (int i = 0; i < content->childCount(); ++i)
    EXPECT_FALSE(content->GetChild(i)->GetComponent<UIAllTalentItem>()->activeFlag->activeSelf());
}

// Fixture for the summary panel. The helpers fill the purse and the tower before Open, which sets
// the waiting rebirth that the panel must clear.
class Summary : public RebirthWorld {
 protected:
  // Writes the decimal text straight into existing records, so a test can set amounts beyond 64
  // bits or a damaged text. An id without a record changes nothing.
  static void Amount(CurrencyEnum id, const std::string& decimal) {
    for (const auto& rec : purse().GetAllItems())
      if (rec->configId == static_cast<int>(id)) rec->bigCnt = decimal;
  }
  static void Piece(int id) {
    CurrencyItem rec;
    rec.configId = id;
    rec.cnt = 1;
    purse().AddValue(rec, false);
  }
  // Puts an item into a tower slot. The slot is unlocked first, and the index is derived from the
  // slot so that two kept items never share one: slot 101 gives 1001.
  static void Keep(int slot, int itemId) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = itemId;
    rec->index = 900 + slot;
    rec->cnt = 1;
    tower().UnlockSlot(slot);
    ASSERT_TRUE(tower().AddItemToSlot(slot, rec));
  }
  // Saves go through a cache, so it is flushed before the stored text is read.
  std::string SavedHall() {
    PlatformMgr::Instance().FlushSaveCache();
    return platform.fake().stored["ZhenWuDian"];
  }
  // Sets the waiting rebirth before entering and opens the panel by name. Returns null if the
  // panel is not there after settling.
  UIRestartRewardPanel* Open() {
    hall()._Data.restartState = true;
    Enter();
    UIOpenPanelMgr::Instance()->OpenPanel(UIRestartRewardPanel::kPanelName, nullptr);
    Settle();
    engine::GameObject* g = Obj(std::string(kPanels) + "/" + UIRestartRewardPanel::kPanelName);
    return g ? g->GetComponent<UIRestartRewardPanel>() : nullptr;
  }
  // The filled cells in order, each as "id count" with "+flag" for a flagged one.
  static Names Cells(UIRestartRewardPanel* panel) {
    Names out;
    for (const auto& cell : panel->rebackItems) {
      // Dead references and hidden cells are skipped, so only what the player sees is listed.
      if (!cell.IsLive() || !cell->activeSelf()) continue;
      auto* item = cell->GetComponent<UIItem>();
      out.push_back(std::to_string(item->Id()) + " " + item->txtCnt->text() +
                    (Child(cell.get(), "Flag")->activeSelf() ? " +flag" : ""));
    }
    return out;
  }
};

// Covers the order of the cells, the amounts that are left out and the clearing of the waiting
// rebirth, in memory and in the save.
TEST_F(Summary, ListsTheTowerFirstThenTheKeptAmountsWholeAndClearsTheWaitingRebirth) {
  const std::string big = "123456789012345678901234567890";
  Amount(CurrencyEnum::YinLiang, "100000");
  // One of the three tokens goes to its own cell, which leaves the "4 2" in the list. The silver
  // also has its own cell and is not listed, and the 500 of TeQuanEXP appears nowhere in the list.
  Amount(CurrencyEnum::ZhenWuFu, "3");
  Amount(CurrencyEnum::TeQuanEXP, "500");
  Amount(CurrencyEnum::JianMu, big);
  Amount(CurrencyEnum::YanWuLing, "7");
  Amount(CurrencyEnum::JianXin, "12x");  // a damaged amount: not listed, and no harm done
  for (CurrencyEnum id : {CurrencyEnum::DaoPo, CurrencyEnum::QiangYing, CurrencyEnum::JinYuanBao, CurrencyEnum::Bi})
    Amount(id, "2");
  // The same item exists loose and in the tower. It must show twice: flagged at the front for the
  // tower and without a flag at the end.
  Piece(18001);
  Keep(101, 18001);
  Keep(102, 30010);
  UIRestartRewardPanel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->yinliangItem->Id(), 1);
  EXPECT_EQ(panel->yinliangItem->Cnt(), 100000);
  EXPECT_EQ(panel->zhenwuItem->Id(), 4);
  EXPECT_EQ(panel->zhenwuItem->Cnt(), 1);
  // Ten cells: the template's eight and two copies of the first.
  EXPECT_EQ(Cells(panel), (Names{"18001 1 +flag", "30010 1 +flag", "4 2", "5 7", "7 2", "8 2", "9 " + GlobalFunc::FormatNum(mpz_class(big)),
                                 "12 2", "14 2", "18001 1"}));
  // The big amount has 30 digits and a 64-bit integer holds at most 19. An amount cut to that
  // limit would format differently.
  EXPECT_NE(GlobalFunc::FormatNum(mpz_class(big)), GlobalFunc::FormatNum(INT64_MAX));
  EXPECT_TRUE(h.log().Contains("the amount \"12x\" of currency 6 is no whole number"));
  EXPECT_FALSE(hall().GetRestartState());
  EXPECT_NE(SavedHall().find("\"restartState\":false"), std::string::npos);
  EXPECT_TRUE(purse().isBagItemNumDirty);
}

// The fixture's red sword 40001 has no equipment row: filling its cell fails half-way.
TEST_F(Summary, ACellThatFailsStillClearsTheWaitingRebirth) {
  Keep(101, 40001);
  // The panel must still exist after the failed cell, and the waiting rebirth must be cleared in
  // the save as well as in memory.
  ASSERT_TRUE(Open());
  EXPECT_FALSE(hall().GetRestartState());
  EXPECT_NE(SavedHall().find("\"restartState\":false"), std::string::npos);
}

// The single token fills its own cell and 1 - 1 = 0 is left, so the list must get no "4 0" entry.
TEST_F(Summary, OneTokenShowsOnlyInItsOwnCell) {
  Amount(CurrencyEnum::ZhenWuFu, "1");
  UIRestartRewardPanel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Cells(panel), Names{});
}

// Owned talents with the name line and the effect line they must give.
struct TalentCase {
  const char* name;
  std::vector<int32_t> owned;
  std::string line, desc;
};

class SummaryTalents : public Summary, public ::testing::WithParamInterface<TalentCase> {};

TEST_P(SummaryTalents, NameTheDrawnTalents) {
  const TalentCase& c = GetParam();
  talents()._Data.talentIdList = c.owned;
  UIRestartRewardPanel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->txtTalentName->text(), c.line);
  EXPECT_EQ(panel->txtTalentDesc->text(), c.desc);
}

// A single talent is named and its effect written out. With two there is only the count, and the
// effect line stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryTalents,
                         ::testing::Values(TalentCase{"One", {1001}, "<#E95353>闭关</color>(生效)", "效果:离线翻倍"},
                                           TalentCase{"Two", {1002, 1003}, "2个天赋生效", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only 1003 is owned, so the third row alone is marked. The summary must still be there under the
// list.
TEST_F(Summary, ItsTalentListMarksTheOwnedTalents) {
  talents()._Data.talentIdList = {1003};
  ASSERT_TRUE(Open());
  TapAndSettle(std::string(kPanels) + "/UIRestartRewardPanel/animaNode/BG/TalentLine/TipBtn");
  engine::GameObject* content = Child(Obj(std::string(kPanels) + "/UIAllTalentPanel"), "animaNode/BG/itemView/Content");
  ASSERT_TRUE(content);
  std::vector<bool> marks;
  for (int i = 0; i < content->childCount(); ++i)
    marks.push_back(content->GetChild(i)->GetComponent<UIAllTalentItem>()->activeFlag->activeSelf());
  EXPECT_EQ(marks, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Obj(std::string(kPanels) + "/UIRestartRewardPanel"));
}

}  // namespace
}  // namespace rebirth_test
