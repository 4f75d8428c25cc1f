// A whole duel of the shipped game through the real fighters and panels: the main-screen entry,
// the entry page, the search, the fight to its end, the result and its close.
#include <gtest/gtest.h>

#include "battle/DuiJueUnitAddin.h"
#include "battle/FightMgr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "core/GameHooks.h"
#include "core/PlatformMgr.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/SystemCheckAddin.h"
#include "panels/duel/UIDuiJueFightPanel.h"
#include "support/Harness.h"

namespace {

// The resets before and after keep one test's tables and platform data from reaching the next.
class ShippedDuel : public ::testing::Test {
 protected:
  ShippedDuel() {
    PlatformMgr::ResetInstance();
    HelperMgr::ResetInstance();
  }
  ~ShippedDuel() override {
    HelperMgr::ResetInstance();
    PlatformMgr::ResetInstance();
  }
  // Relies on GameObject::Find passing over inactive objects, so a hidden panel counts as absent
  // just like a destroyed one.
  static bool Active(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
};

TEST_F(ShippedDuel, ADuelFromTheEntryToTheClosedResultCountsOneDuel) {
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(h.StepUntil([] { return FightMgr::Instance.get() && FightMgr::Instance->zhuJueSpine.get() && Active("Canvas/RootPanel/MainPanel/R"); }, 20));
  // Consent first: its panel covers the screen on a fresh start.
  const std::string consent = "Canvas/OpenPanelMgr/APKYinsizhengcePanel/Bg/YesBtn";
  ASSERT_TRUE(h.StepUntil([&] { return Active(consent); }, 10));
  ASSERT_TRUE(h.Tap(consent));
  ASSERT_TRUE(h.StepUntil([] { return !Active("Canvas/OpenPanelMgr/APKYinsizhengcePanel"); }, 10));
  // Then a new player's opening story, which also covers the screen until its button.
  const std::string story = "Canvas/OpenPanelMgr/DramaPanel/btn";
  ASSERT_TRUE(h.StepUntil([&] { return Active(story); }, 30));
  ASSERT_TRUE(h.Tap(story));
  ASSERT_TRUE(h.StepUntil([] { return !Active("Canvas/OpenPanelMgr/DramaPanel"); }, 10));
  // The feature opened (its gate shows the entry), and Power above the gate.
  auto& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  // The enum counts from 1 and the array from 0, so the feature with value n sits at index n - 1.
  open._data.data[static_cast<size_t>(ESystemType::DuiJue) - 1] = true;
  // Searched from the parent's transform, because the button may still be hidden and
  // GameObject::Find would then not return it.
  engine::Transform* entry = engine::GameObject::Find("Canvas/RootPanel/MainPanel/R")->transform()->Find("btnDuiJue");
  ASSERT_TRUE(entry);
  // The flag was written straight into the data, so the gate is told to look again.
  entry->gameObject()->GetComponent<SystemCheckAddin>()->EventCheckSystem();
  h.Step();
  ASSERT_TRUE(Active("Canvas/RootPanel/MainPanel/R/btnDuiJue"));
  // Taken before the install, so the new hook can pass every attribute except Power on to the old
  // one. Read afterwards, it would be the new hook itself and call itself without end.
  auto others = GameHooks::GetAttributeValue.Current();
  GameHooks::GetAttributeValue.Install([others](int a) -> int64_t { return a == static_cast<int>(EAttribute::Power) ? 100000 : others(a); });
  DuiJue& duel = PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue);
  // Later counts are compared with this one, so the test does not depend on the daily number; it
  // must be above 0 for a free duel to be used up.
  const int before = duel.GetReleaseFreeDuiJueCnt();
  ASSERT_GT(before, 0);

  ASSERT_TRUE(h.Tap("Canvas/RootPanel/MainPanel/R/btnDuiJue"));
  const std::string page = "Canvas/OpenPanelMgr/UIDuiJuePanel/Root/Pages/UIDuiJue_InfoPanel";
  ASSERT_TRUE(h.StepUntil([&] { return Active(page + "/btnStartFight"); }, 10));
  h.Step(1.0f / 60, 2);  // the page starts
  EXPECT_EQ(h.Text(page + "/txtReleaseCnt"), "剩余次数：" + std::to_string(before));
  ASSERT_TRUE(h.Tap(page + "/btnStartFight"));
  ASSERT_TRUE(h.StepUntil([] { return Active("Canvas/OpenPanelMgr/UIDuiJueFightPanel"); }, 10));
  auto* panel = engine::GameObject::Find("Canvas/OpenPanelMgr/UIDuiJueFightPanel")->GetComponent<UIDuiJueFightPanel>();
  ASSERT_TRUE(h.StepUntil([&] { return panel->isStart; }, 20)) << "both shipped fighters load and the fight starts";
  h.Run(2);
  // Damage from either side is enough, since who strikes first is left open.
  EXPECT_GT(panel->Me->totalDamage + panel->Enemy->totalDamage, 0);
  const std::string result = "Canvas/OpenPanelMgr/UIDuiJueFightResultPanel";
  ASSERT_TRUE(h.StepUntil([&] { return Active(result); }, 40));
  EXPECT_EQ(duel.GetTotalCnt(), 1);
  // The outcome is open as well: a win gives 1 + 0 and a loss 0 + 1, so the sum proves that
  // exactly one result was booked.
  EXPECT_EQ(duel.GetWinCnt() + duel.GetContinueFailCnt(), 1);
  EXPECT_EQ(duel.GetReleaseFreeDuiJueCnt(), before - 1);
  // Taken while the panel still exists. After the close `panel` must not be touched, whereas the
  // Ref reads as null once its object is destroyed.
  engine::Ref<engine::GameObject> me(panel->Me->gameObject());
  ASSERT_TRUE(h.Tap(result + "/Root/btnClose"));
  ASSERT_TRUE(h.StepUntil([&] { return Active(page) && !Active(result); }, 10));
  EXPECT_FALSE(Active("Canvas/OpenPanelMgr/UIDuiJueFightPanel"));
  EXPECT_FALSE(me.get()) << "the fighters go with the fight panel";
  EXPECT_TRUE(FightMgr::Instance->zhuJueSpine->gameObject()->activeSelf()) << "the hero is back on the level";
  // Checked again after the close, so closing the result does not book the duel a second time.
  EXPECT_EQ(duel.GetTotalCnt(), 1);
}

}  // namespace
