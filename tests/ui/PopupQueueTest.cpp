/*
 * Drives the pop-up queue against the panel manager of a loaded main scene. Missions go in through
 * PushMission, a CheckMission poll takes at most one out, and its panel turns up as a child of
 * Canvas/OpenPanelMgr some frames later, so a test polls, steps and then looks at that child list.
 * Destroying the child is how a test closes a panel. Between poll and arrival IsOpening holds the
 * queue; after arrival the open panel itself does.
 */
#include <gtest/gtest.h>

#include "support/core/BootWorld.h"
#include "ui/AddExValueAddin.h"
#include "engine/assets/SceneManager.h"

namespace {

using engine::GameObject;

class Queue : public ::testing::Test {
 protected:
  // Root and the blur setting belong to the loaded scene, so both come after the load and one
  // step; a test that loads the scene again has to redo them.
  Queue() : h(BootFixture()) {
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMainUi.scene");
    h.Step();
    root = GameObject::Find("Canvas/OpenPanelMgr");
    UIOpenPanelMgr::Instance()->useBlur = false;
  }
  WindowsManager& q() { return WindowsManager::Instance(); }
  void Push(const std::string& panel, const std::string& ex, EWinMissionPriority p) {
    q().PushMission(EWinMissionType::SystemOpen, panel, ex, p);
  }
  // The name of the panel open now ("" for none).
  std::string Open() { return root->childCount() ? root->GetChild(0)->name() : ""; }
  // Polls, lets the panel arrive, notes it and closes it again.
  std::string PollAndClose() {
    q().CheckMission();
    h.Step(kFrame, 3);
    std::string name = Open();
    // The index loop counts on Destroy leaving the child list unchanged until the step below.
    for (int i = 0; i < root->childCount(); ++i) GameObject::Destroy(root->GetChild(i));
    h.Step();
    return name;
  }

  // Declared before the harness because members are built in this order: the platform scope is in
  // place when the harness boots, and outlives it.
  BootPlatformScope scope;
  testing_support::Harness h;
  GameObject* root = nullptr;
};

TEST_F(Queue, HigherPrioritiesFirstAndFirstInFirstOutWithinOne) {
  Push("PanelA", "n1", EWinMissionPriority::Normal);
  Push("PanelB", "m1", EWinMissionPriority::MaxSuper);
  Push("UISystemOpenPanel", "s1", EWinMissionPriority::Super);
  Push("PanelA", "m2", EWinMissionPriority::MaxSuper);
  std::vector<std::string> values;
  for (int i = 0; i < 4; ++i) {
    q().CheckMission();
    h.Step(kFrame, 3);
    ASSERT_EQ(root->childCount(), 1);
    // PanelA is pushed twice, so the panel's name can't tell the missions apart; the extra value
    // can.
    values.push_back(root->GetChild(0)->GetComponent<AddExValueAddin>()->value);
    GameObject::Destroy(root->GetChild(0));
    h.Step();
  }
  EXPECT_EQ(values, (std::vector<std::string>{"m1", "m2", "s1", "n1"}));
  EXPECT_EQ(PollAndClose(), "");
}

TEST_F(Queue, AnUnknownPriorityIsIgnored) {
  q().PushMission(EWinMissionType::SystemOpen, "PanelA", "1", static_cast<EWinMissionPriority>(3));
  EXPECT_TRUE(q().windowNormalMissions.empty());
  EXPECT_TRUE(q().windowSuperMissions.empty());
  EXPECT_TRUE(q().windowMaxSuperMissions.empty());
}

TEST_F(Queue, APollWhileAPanelIsOpenWaits) {
  UIOpenPanelMgr::Instance()->OpenPanel("PanelB", nullptr);
  h.Step(kFrame, 3);
  Push("PanelA", "7", EWinMissionPriority::MaxSuper);
  q().CheckMission();
  h.Step(kFrame, 3);
  EXPECT_EQ(ChildrenNamed(root, "PanelA"), 0);
  // The refused poll must leave the mission queued: taking it out before the check for an open
  // panel would lose it.
  EXPECT_EQ(q().windowMaxSuperMissions.size(), 1u);
  GameObject::Destroy(root->FindChild("PanelB"));
  h.Step();
  EXPECT_EQ(PollAndClose(), "PanelA");
}

TEST_F(Queue, TwoPollsInOneFrameOpenOnePopUpAndLoseNone) {
  Push("PanelA", "1", EWinMissionPriority::MaxSuper);
  Push("PanelB", "2", EWinMissionPriority::MaxSuper);
  q().CheckMission();
  q().CheckMission();
  EXPECT_TRUE(q().IsOpening());
  // One left, not none: the second poll finds the first pop-up still loading and takes nothing.
  EXPECT_EQ(q().windowMaxSuperMissions.size(), 1u);
  h.Step(kFrame, 3);
  EXPECT_EQ(root->childCount(), 1);
  EXPECT_FALSE(q().IsOpening());
  GameObject::Destroy(root->GetChild(0));
  h.Step();
  EXPECT_EQ(PollAndClose(), "PanelB");
}

TEST_F(Queue, APopUpThatCannotOpenIsDroppedAndFreesTheQueue) {
  Push("NoSuchPanel", "1", EWinMissionPriority::MaxSuper);
  Push("PanelA", "2", EWinMissionPriority::MaxSuper);
  q().CheckMission();
  // The failed load is not known yet in this frame, so the second poll still waits and PanelA
  // stays queued.
  q().CheckMission();
  EXPECT_EQ(q().windowMaxSuperMissions.size(), 1u);
  h.Step(kFrame, 3);
  EXPECT_FALSE(q().IsOpening());
  EXPECT_EQ(PollAndClose(), "PanelA");
  // A pop-up whose panel another opener brings first is dropped; the queue goes on.
  UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall("PanelB", nullptr);
  Push("PanelB", "3", EWinMissionPriority::Normal);
  q().CheckMission();
  h.Step(kFrame, 3);
  EXPECT_EQ(ChildrenNamed(root, "PanelB"), 1);
  // No extra value on the panel means it came from the direct call and not from the queue.
  EXPECT_EQ(root->FindChild("PanelB")->GetComponent<AddExValueAddin>(), nullptr);
  EXPECT_FALSE(q().IsOpening());
  EXPECT_TRUE(q().windowNormalMissions.empty());
}

TEST_F(Queue, AReloadedMainSceneDoesNotWaitForTheOldScenesPanel) {
  Push("PanelA", "1", EWinMissionPriority::Normal);
  Push("PanelB", "2", EWinMissionPriority::Normal);
  q().CheckMission();
  ASSERT_TRUE(q().IsOpening());
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMainUi.scene");
  h.Step();
  EXPECT_FALSE(q().IsOpening());
  root = GameObject::Find("Canvas/OpenPanelMgr");
  UIOpenPanelMgr::Instance()->useBlur = false;
  Push("PanelB", "3", EWinMissionPriority::Normal);
  EXPECT_EQ(PollAndClose(), "PanelB");
}

TEST_F(Queue, ClosingAPanelLetsTheMainScenePollTheQueueShortlyAfter) {
  UIOpenPanelMgr::Instance()->OpenPanel("PanelB", nullptr);
  h.Step(kFrame, 3);
  Push("PanelA", "1", EWinMissionPriority::Normal);
  Push("UISystemOpenPanel", "2", EWinMissionPriority::Normal);
  GameObject::Destroy(root->FindChild("PanelB"));
  h.Step();
  EXPECT_EQ(root->childCount(), 0);
  h.Step(kFrame, 2);
  // Nobody calls CheckMission in this test; the scene polls by itself after a close, later than
  // these frames but within the following 0.1 s.
  EXPECT_EQ(q().windowNormalMissions.size(), 2u);
  h.Run(0.1);
  EXPECT_EQ(Open(), "PanelA");
  // The pop-up's own close brings the next one.
  GameObject::Destroy(root->FindChild("PanelA"));
  h.Run(0.15);
  EXPECT_EQ(Open(), "UISystemOpenPanel");
  EXPECT_TRUE(q().windowNormalMissions.empty());
}

TEST_F(Queue, InitEmptiesTheQueuesLetsTheUnlocksQueueAndPolls) {
  Push("PanelB", "old", EWinMissionPriority::Normal);
  int asked = 0;
  GameHooks::CheckAllSystemOpen.Install([&] {
    ++asked;
    Push("UISystemOpenPanel", "3", EWinMissionPriority::MaxSuper);
  });
  q().Init();
  EXPECT_EQ(asked, 1);
  // Empty right after Init, before a step: the old mission was cleared before the hook ran, and
  // the hook's own mission was already taken by the poll at the end.
  EXPECT_TRUE(q().windowNormalMissions.empty());
  EXPECT_TRUE(q().windowMaxSuperMissions.empty());
  h.Step(kFrame, 3);
  GameObject* panel = root->FindChild("UISystemOpenPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetComponent<AddExValueAddin>()->value, "3");
}

}  // namespace
