// The level boss of the shipped game from the main screen: the entry, the detail panel, the
// fight display, the victory chain back to the main screen at level 2, and a surrender.
#include <gtest/gtest.h>

#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "config/HelperMgr.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "ui/UIDailogPanel.h"
#include "ui/UIItem.h"

namespace {

constexpr const char* kEntry = "Canvas/RootPanel/MainPanel/BossEnterBox/BossEnterBtn";
// Ends in a slash, so panel names are appended directly; the other two paths name an object and
// need "/" before a child.
constexpr const char* kPanels = "Canvas/OpenPanelMgr/";
constexpr const char* kDisplay = "Canvas/RootPanel/FightUI/BossPanel";

class ShippedLevelBoss : public ::testing::Test {
 protected:
  ShippedLevelBoss() {
    PlatformMgr::ResetInstance();
    HelperMgr::ResetInstance();
  }
  ~ShippedLevelBoss() override {
    HelperMgr::ResetInstance();
    PlatformMgr::ResetInstance();
  }
  static EnemyAddin* Enemy() { return FightMgr::Instance->GetEnemyCreator()->curEnemy.get(); }
  static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
  // Booted into the main screen with the first-start panels put away and the third mission
  // behind the player, so the entry shows.
  void Enter() {
    ASSERT_TRUE(h.Boot());
    // The enemy is part of the wait because the level's fight must be running before a boss can
    // replace it.
    ASSERT_TRUE(h.StepUntil([] { return FightMgr::Instance.get() && FightMgr::Instance->zhuJueSpine.get() && Enemy(); }, 20));
    h.Run(1);
    // Comes after a second of play, so the first-start panels have had time to open and are
    // cleared together.
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    PlayerData::GetDataForId<Mission>(DataEnum::Mission)._Data.curMissionId = 4;
    // The mission id above is written straight into the data, which tells no view; this event
    // makes the main screen read it again.
    EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
    h.Run(0.5);
  }
  // A failed tap returns at once without running the game, so the caller's assertion points at the
  // tap and not at a later missing panel.
  bool TapAndWait(const std::string& path, double seconds = 1.5) {
    if (!h.Tap(path)) return false;
    h.Run(seconds);
    return true;
  }
  // Lists the visible item cells in child order as "id x count", such as "1 x 160". Inactive
  // children and those without a UIItem are skipped, and a missing parent gives an empty list.
  std::vector<std::string> Cells(const std::string& parent) {
    std::vector<std::string> out;
    engine::GameObject* p = Find(parent);
    for (int i = 0; p && i < p->childCount(); ++i)
      if (auto* item = p->GetChild(i)->GetComponent<UIItem>(); item && p->GetChild(i)->activeSelf())
        out.push_back(std::to_string(item->Id()) + " x " + std::to_string(item->Cnt()));
    return out;
  }
  // As a member it is built before the constructor body resets the singletons and destroyed after
  // the destructor body does. The resets still come before the boot, which happens in Enter.
  testing_support::Harness h;
};

TEST_F(ShippedLevelBoss, FromTheEntryThroughTheFightToLevelTwo) {
  Enter();
  ASSERT_NE(Find(kEntry), nullptr);
  EXPECT_EQ(h.Text(std::string(kEntry) + "/txtName"), "野猪王");
  ASSERT_TRUE(TapAndWait(kEntry));
  ASSERT_NE(Find(std::string(kPanels) + "UIBossDetailPanel"), nullptr);
  // A plain tap without the usual 1.5 s wait, because the clock is to be read at the moment the
  // boss appears.
  ASSERT_TRUE(h.Tap(std::string(kPanels) + "UIBossDetailPanel/BG/FightBtn"));
  // The boss arrives while the platform still slides: the whole limit, standing still.
  ASSERT_TRUE(h.StepUntil([] { return dynamic_cast<BossAddin*>(Enemy()) != nullptr; }, 10));
  ASSERT_NE(Find(kDisplay), nullptr);
  EXPECT_EQ(h.Text(std::string(kDisplay) + "/txtName"), "野猪王");
  EXPECT_EQ(h.Text(std::string(kDisplay) + "/TimeBox/txtTime"), "60.0秒");
  EXPECT_EQ(Find(kEntry), nullptr);  // hidden with its box during the fight
  h.Run(2.5);
  const std::string later = h.Text(std::string(kDisplay) + "/TimeBox/txtTime");
  // 2.5 s have passed but only about 2 s have left the clock, since it stands still until the
  // platform stops: 60.0 - 2.0 = 58.0. One tenth either way allows for frame rounding.
  EXPECT_TRUE(later == "57.9秒" || later == "58.0秒" || later == "58.1秒") << later;

  // The hero's hits until the boss falls; the victory panel comes 4 s later.
  engine::TrackEntry entry;
  const engine::SkeletonEvent fire{"fire"};
  // Steps once per 200 hits so the game keeps updating, and the cap ends the loop if the boss
  // never falls.
  for (int i = 0; i < 200000 && Enemy(); ++i) {
    FightMgr::Instance->HandleSpineEvent(entry, fire);
    if (i % 200 == 199) h.Step();
  }
  ASSERT_EQ(Enemy(), nullptr);
  h.Run(4.5);
  const std::string win = std::string(kPanels) + "UIBossFightWinPanel";
  ASSERT_NE(Find(win), nullptr);
  EXPECT_EQ(Cells(win + "/BG/rewardParent"), (std::vector<std::string>{"1 x 160", "3 x 20"}));
  // Closing the victory panel is what brings up the level-cleared panel, so the two closes must
  // come in this order.
  ASSERT_TRUE(TapAndWait(win + "/BG/CloseBtn"));
  const std::string cleared = std::string(kPanels) + "UIPassLevelPanel";
  ASSERT_NE(Find(cleared), nullptr);
  EXPECT_EQ(h.Text(cleared + "/BG/txtTitle"), "成功击败野猪王");
  ASSERT_TRUE(TapAndWait(cleared + "/BG/CloseBtn"));
  EXPECT_EQ(Find(cleared), nullptr);
  EXPECT_EQ(h.Text("Canvas/RootPanel/MainPanel/Top/txtLevelTitle"), "青石镇");
  ASSERT_NE(Find(kEntry), nullptr);
  // A different name from the first boss shows that the entry was refilled for level 2 and not
  // merely shown again.
  EXPECT_EQ(h.Text(std::string(kEntry) + "/txtName"), "镇霸王五");
  EXPECT_EQ(Find(kDisplay), nullptr);
}

TEST_F(ShippedLevelBoss, ASurrenderOnLevelOneOffersOnlyTheMartialArts) {
  Enter();
  ASSERT_TRUE(TapAndWait(kEntry));
  ASSERT_TRUE(TapAndWait(std::string(kPanels) + "UIBossDetailPanel/BG/FightBtn", 1.0));
  ASSERT_TRUE(h.StepUntil([] { return dynamic_cast<BossAddin*>(Enemy()) != nullptr; }, 10));
  // Gives the fight time to begin after the boss arrives, before the surrender button is tapped.
  h.Run(0.6);
  ASSERT_TRUE(TapAndWait(std::string(kDisplay) + "/btnTouXiang", 0.5));
  ASSERT_NE(Find("Canvas/DailogPanel"), nullptr);
  // Confirms the surrender by calling the dialog's OK handler directly, without a tap on its
  // button.
  Find("Canvas/DailogPanel")->GetComponent<UIDailogPanel>()->OkCall();
  h.Run(1);
  const std::string fail = std::string(kPanels) + "UIBossFightFailPanel/BG/Shortcuts/";
  ASSERT_NE(Find(std::string(kPanels) + "UIBossFightFailPanel"), nullptr);
  EXPECT_NE(Find(fail + "WuXueItem"), nullptr);
  // Hidden shortcuts count as missing for Find, so these checks hold whether the items are
  // switched off or not there at all.
  EXPECT_EQ(Find(fail + "ShopItem"), nullptr);
  EXPECT_EQ(Find(fail + "BagItem"), nullptr);
}

}  // namespace
