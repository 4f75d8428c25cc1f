// The tower panel and its slots, the entry button and the unlock panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "TowerWorld.h"
#include "data/SystemOpen.h"
#include "engine/ui/Text.h"
#include "panels/tower/UILingLongTaItem.h"
#include "panels/tower/UILingLongTaUnlockPanel.h"
#include "ui/UIItem.h"

namespace tower_test {
namespace {

using Panels = std::vector<std::string>;

// Adds no members. Each test gets its own TowerWorld and so fresh player data, but a loop inside a
// test has to reset by hand whatever it reuses.
class TowerSlots : public TowerWorld {};

TEST_F(TowerSlots, TheEntryShowsItsLockUntilTheFeatureOpensAndOnlyThenOpensTheTower) {
  Enter();
  engine::GameObject* entry = Obj(kEntry);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(Shown(entry, "lockTip"));
  TapAndSettle(kEntry);
  // A refused tap leaves the manager with no child at all, not even the backdrop that comes with
  // an opened panel.
  EXPECT_EQ(OpenPanels(), Panels{});
  EXPECT_EQ(toasts, std::vector<std::string>{"通关一次后开启"});
  // Opening the feature raises its event; the entry drops the lock mark and opens the tower.
  PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::LingLongTa);
  // The scene is not loaded again, so the same entry object has to drop its mark within these two
  // frames.
  Settle(2);
  EXPECT_FALSE(Shown(entry, "lockTip"));
  TapAndSettle(kEntry);
  EXPECT_EQ(OpenPanels(), (Panels{"UIGrabPassPanel", "UILingLongTaPanel"}));
}

TEST_F(TowerSlots, TheTowerCaptionsItsLayersAndShowsTheUnlockItemHeld) {
  JianMu(7);
  OpenTower();
  // Layer 3 is captioned as well, although the fixture table has no slot on it.
  for (int layer = 1; layer <= 3; ++layer)
    EXPECT_EQ(h.Text(std::string(kTowerPanel) + "/animaNode/BG/Layer" + std::to_string(layer) + "/txtLayer"),
              "层" + std::to_string(layer));
  EXPECT_EQ(h.Text(std::string(kTowerPanel) + "/animaNode/BG/CurrencyBox/Cnt"), "7");
}

TEST_F(TowerSlots, ASlotShowsItsLockAndCostItsEmptyFlagOrItsPiece) {
  tower().UnlockSlot(101);
  const int sword = AddPiece(40002);
  StoreDirect(102, sword);
  OpenTower();
  // With both `mask` and `empty` false the slot holds a piece. A `cellItem` of 0 stands for a
  // blank cell, whose index is then not checked.
  struct Case {
    int slot;
    bool mask, empty;
    std::string cost;  // while locked
    int cellItem;
    int cellIndex;
  };
  const Case cases[] = {
      {101, false, true, "", 0, 0},
      {102, false, false, "", 40002, sword},
      {201, true, false, "3", 0, 0},
      // In the template but not in the table: locked, with no cost to show.
      {202, true, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    UILingLongTaItem* slot = Slot(c.slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Shown(slot->gameObject(), "LockMask"), c.mask);
    EXPECT_EQ(Shown(slot->gameObject(), "EmptyFlag"), c.empty);
    if (c.mask) {
      EXPECT_EQ(slot->txtUnlockCnt->text(), c.cost);
    }
    EXPECT_EQ(slot->uiItem->Id(), c.cellItem);
    if (c.cellItem) {
      EXPECT_EQ(slot->uiItem->Index(), c.cellIndex);
    }
  }
}

TEST_F(TowerSlots, TappingASlotOpensTheStoreOrTheUnlockPanelInTableOrderOnly) {
  struct Case {
    std::vector<int> unlocked;
    int tapped;
    Panels open;
    std::vector<std::string> toasts;
  };
  // The order runs across the layers: with 101 unlocked the next slot is 102, so 201 is still
  // refused although it is the first of its layer. 202 is not in the table and answers with
  // neither a panel nor a toast.
  const Case cases[] = {
      {{}, 101, {"UIGrabPassPanel", "UILingLongTaUnlockPanel"}, {}},
      {{}, 102, {"UIGrabPassPanel", "UILingLongTaPanel"}, {"先开上一格"}},
      {{}, 202, {"UIGrabPassPanel", "UILingLongTaPanel"}, {}},
      {{101}, 101, {"UIGrabPassPanel", "UILingLongSaveItemPanel"}, {}},
      {{101}, 102, {"UIGrabPassPanel", "UILingLongTaUnlockPanel"}, {}},
      {{101}, 201, {"UIGrabPassPanel", "UILingLongTaPanel"}, {"先开上一格"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.tapped) + " after " + std::to_string(c.unlocked.size()) + " unlocked");
    // Resetting the tower keeps each row independent of the slots unlocked by the rows before it.
    tower().InitData();
    for (int s : c.unlocked) tower().UnlockSlot(s);
    // OpenTower loads the scene only when the entry is missing, so without this call the panels of
    // the previous row would still be open.
    Enter();
    OpenTower();
    toasts.clear();
    TapAndSettle(SlotPath(c.tapped));
    EXPECT_EQ(OpenPanels(), c.open);
    EXPECT_EQ(toasts, c.toasts);
  }
}

TEST_F(TowerSlots, TheUnlockPanelShowsTheCostAndRefusesAShortPurseKeepingItself) {
  tower().UnlockSlot(101);
  JianMu(1);
  OpenTower();
  TapAndSettle(SlotPath(102));
  engine::GameObject* panel = Obj(kUnlockPanel);
  ASSERT_NE(panel, nullptr);
  // The panel has to carry the number of the tapped slot, since that is the slot its button will
  // pay for.
  EXPECT_EQ(panel->GetComponent<UILingLongTaUnlockPanel>()->slotId, 102);
  // Held over cost: 1 in the purse against the 2 that slot 102 costs, in red because it falls
  // short.
  EXPECT_EQ(h.Text(std::string(kUnlockPanel) + "/animaNode/BG/resumeState/NumRoot/Num"), "(<#A30000>1/2</color>)");
  toasts.clear();
  TapAndSettle(std::string(kUnlockPanel) + "/animaNode/BG/btnUnlock");
  EXPECT_EQ(toasts, std::vector<std::string>{"缺剑木"});
  EXPECT_FALSE(tower().isUnlock(102));
  // Currency 9 is 剑木. The refusal takes nothing, not even the part that was there.
  EXPECT_EQ(purse().GetValue(9), 1);
  EXPECT_EQ(OpenPanels(), (Panels{"UIGrabPassPanel", "UILingLongTaUnlockPanel"}));
}

TEST_F(TowerSlots, AnUnlockPaysThenRecordsTheSlotToastsAndCloses) {
  tower().UnlockSlot(101);
  JianMu(3);
  OpenTower();
  TapAndSettle(SlotPath(102));
  // Listening starts only after the purse is filled and the panel is open, so events from the
  // setup stay out of the journal.
  Listen(CV_EventType::FlushCurrency);
  Listen(CV_EventType::LingLongItemStateChange);
  toasts.clear();
  TapAndSettle(std::string(kUnlockPanel) + "/animaNode/BG/btnUnlock");
  // The purse may report more than once; what counts is that it is paid before the slot is recorded.
  journal.erase(std::unique(journal.begin(), journal.end()), journal.end());
  // `unique` drops neighbouring repeats only. A purse event arriving after the slot's event would
  // remain in the journal and fail here.
  EXPECT_EQ(journal, (std::vector<std::string>{"FlushCurrency", "LingLongItemStateChange", "toast 开格成功"}));
  EXPECT_TRUE(tower().isUnlock(102));
  // 3 held less the 2 paid for slot 102.
  EXPECT_EQ(purse().GetValue(9), 1);
  // The unlock panel had replaced the tower; the entry builds it afresh.
  EXPECT_EQ(Obj(kTowerPanel), nullptr);
  EXPECT_EQ(Obj(kUnlockPanel), nullptr);
  TapAndSettle(kEntry);
  ASSERT_NE(Slot(102), nullptr);
  EXPECT_FALSE(Shown(Slot(102)->gameObject(), "LockMask"));
  EXPECT_TRUE(Shown(Slot(102)->gameObject(), "EmptyFlag"));
  EXPECT_EQ(Slot(201)->txtUnlockCnt->text(), "3");
  EXPECT_EQ(h.Text(std::string(kTowerPanel) + "/animaNode/BG/CurrencyBox/Cnt"), "1");
}

TEST_F(TowerSlots, TheRedDotMarksOnlyTheNextSlotThatThePurseAffords) {
  struct Case {
    std::vector<int> unlocked;
    int held;
    std::vector<int> red;
  };
  // A dot needs both the turn and the money. With 101 unlocked, 1 held does not cover the 2 of
  // slot 102, while 2 does. With 9 held and two slots unlocked, 201 alone is marked, as the one
  // slot whose turn it is.
  const Case cases[] = {
      {{}, 0, {}},
      {{}, 1, {101}},
      {{101}, 1, {}},
      {{101}, 2, {102}},
      {{101, 102}, 9, {201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlocked.size()) + " unlocked, " + std::to_string(c.held) + " held");
    tower().InitData();
    for (int s : c.unlocked) tower().UnlockSlot(s);
    // InitData resets the tower but not the purse, so what the previous row held is taken out
    // first.
    purse().SubValue(CurrencyEnum::JianMu, purse().GetValue(CurrencyEnum::JianMu), true);
    if (c.held) JianMu(c.held);
    Enter();
    OpenTower();
    std::vector<int> red;
    // Goes through the twelve slots of the template, so a dot on a slot without a table row would
    // be caught too.
    for (int s : {101, 102, 103, 104, 201, 202, 203, 204, 301, 302, 303, 304})
      if (Slot(s) && Shown(Slot(s)->gameObject(), "RedDot")) red.push_back(s);
    EXPECT_EQ(red, c.red);
  }
}

// The open tower is a snapshot: a slot unlocked behind its back keeps its mask. The entry button
// differs, as it does react to its feature opening. Making the slots listen to the tower would
// break this test.
TEST_F(TowerSlots, SlotsDoNotFollowTheTowersChangesWhileOpen) {
  JianMu(1);
  OpenTower();
  tower().UnlockSlot(101);
  Settle(5);
  EXPECT_TRUE(Shown(Slot(101)->gameObject(), "LockMask"));
}

}  // namespace
}  // namespace tower_test
