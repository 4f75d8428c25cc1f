// The mission bar and the mission panel: texts and colours, rewards, the claim, the end of the
// chain and the go action.
#include "PanelWorld.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/SystemOpen.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/mission/UIMissionPanel.h"
#include "ui/WeakGuidMgr.h"
#include "data/DataHooks.h"
#include "data/WuXue.h"
#include "engine/ui/Image.h"

namespace panels_test {
namespace {

constexpr const char* kPanel = "Canvas/OpenPanelMgr/UIMissionPanel";

class MissionBar : public PanelWorld {
 protected:
  // Returns void because ASSERT macros leave the function with a plain return. A failure here ends
  // only this helper, and the calling test goes on.
  void OpenPanel() {
    ASSERT_TRUE(h.Tap(kBar));
    // The panel is not expected at once: it gets three frames after the tap to appear.
    h.Step(kFrame, 3);
    ASSERT_NE(Obj(kPanel), nullptr);
  }
  bool Active(const std::string& path) { return Obj(path) != nullptr; }
  // Currency id 1 is the silver that the claim of the last mission pays.
  int64_t Silver() { return PlayerData::GetCurrency().GetValue(1); }
};

TEST_F(MissionBar, ShowsTheDescriptionAndTheProgressInRedUntilMetThenGreen) {
  // The stored counter must be planted before Enter, since the bar builds its mission object from
  // it as the scene starts.
  MakeCurrent(1, 1);
  Enter();
  EXPECT_EQ(TextOf(std::string(kBar) + "/txtDesc"), "kill3");
  EXPECT_EQ(TextOf(std::string(kBar) + "/txtDesc/txtFinishDesc"), Red("(1/3)"));
  auto* pulse = Obj(std::string(kBar) + "/awardImg")->GetComponent<engine::Animation>();
  // The reward's animation runs only while the mission is met, so it is off at 1/3 and on at 3/3.
  EXPECT_FALSE(pulse->enabled());
  EventManager::Instance().EventTrigger(CV_EventType::EnemyDead, "10010");
  EventManager::Instance().EventTrigger(CV_EventType::EnemyDead, "10010");
  // The stored 1 and the two kills make 3. The text follows each kill without any call to
  // FillMission.
  EXPECT_EQ(TextOf(std::string(kBar) + "/txtDesc/txtFinishDesc"), Green("(3/3)"));
  EXPECT_TRUE(pulse->enabled());
}

TEST_F(MissionBar, TheRewardShowsTheItemsNameForOnePieceElseTheCountInMyriadUnits) {
  struct Case {
    int mission;
    const char* shown;
  };
  // Missions 1 and 2 show counts: 2000 lies below ten thousand and is written out, while 15000
  // becomes 1.5万. Missions 4 and 3 give one piece and show its name, and mission 12 gives a
  // feature and shows the feature's name.
  const std::vector<Case> cases = {
      {1, "2000"}, {2, "1.5万"}, {4, "银两"}, {3, "流云剑法"}, {12, "功能3"},
  };
  Enter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    MakeCurrent(c.mission);
    // MakeCurrent only changes the stored data; the bar has to be refilled to show the new
    // mission.
    Bar()->FillMission();
    EXPECT_EQ(TextOf(std::string(kBar) + "/awardCntOrName"), c.shown);
  }
}

TEST_F(MissionBar, LevelRefreshesRedrawTheBarWithoutLoadingTheRewardIconAgain) {
  MakeCurrent(12);  // feature 3's icon, a 40 x 20 picture: shown 160 x 80
  Enter();
  auto* img = Obj(std::string(kBar) + "/awardImg")->GetComponent<engine::Image>();
  // The icon arrives some frames after the scene, so the test steps until it is there and then one
  // frame more for the size.
  ASSERT_TRUE(h.StepUntil([img] { return img->sprite != nullptr; }));
  h.Step(kFrame, 1);
  EXPECT_EQ(img->rectTransform()->sizeDelta, (engine::Vec2{160, 80}));
  // A reload would set the picture again.
  img->SetSprite(nullptr);
  // With the sprite emptied by hand, a load started by any of these three refreshes would put a
  // picture back within the five frames.
  for (int i = 0; i < 3; ++i) EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
  h.Step(kFrame, 5);
  EXPECT_EQ(img->sprite, nullptr);
  // Another mission loads its own.
  MakeCurrent(15);
  Bar()->FillMission();
  // Passing through mission 15 makes this a real change of mission, so this time the icon has to
  // load although it is the same one as at the start.
  MakeCurrent(12);
  Bar()->FillMission();
  EXPECT_TRUE(h.StepUntil([img] { return img->sprite != nullptr; }));
}

TEST_F(MissionBar, AFeatureRewardShowsOnlyTheFeatureCellInThePanel) {
  level()._Data.curLevel = 6;  // mission 12 is bound to level 5: met
  MakeCurrent(12);
  Enter();
  OpenPanel();
  engine::Transform* root = Obj(std::string(kPanel) + "/animaNode/BG/rewardRoot")->transform();
  // Exactly one cell: the feature's cell stands alone, with no currency or item cell beside it.
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(TextOf(std::string(kPanel) + "/animaNode/BG/rewardRoot/UIMissionSystemCell/txtName"), "功能3");
  // The title joins the mission id, its description and its progress. Being past the bound level
  // counts the progress as full, hence 2/2.
  EXPECT_EQ(TextOf(std::string(kPanel) + "/animaNode/BG/txtName"), "12. m12(2/2)");
  EXPECT_TRUE(Active(std::string(kPanel) + "/animaNode/BG/btnGet"));
  // The two buttons exclude each other: claim when the mission is met, go when it is not.
  EXPECT_FALSE(Active(std::string(kPanel) + "/animaNode/BG/btnGoMission"));
}

// All three listeners and the toasts write to the one journal, so the claim can be checked as a
// single sequence. The order matters to the player: the reward is paid and announced, the feature
// opens, and only then does the next mission take over the panel.
TEST_F(MissionBar, AClaimPaysToastsOpensTheFeatureThenMovesOnAndPopsTheNextMission) {
  std::vector<std::string> events;
  Listen(CV_EventType::SystemOpenUpDone, events);
  Listen(CV_EventType::FlushRed, events);
  Listen(CV_EventType::MissionRefresh, events);
  // The art is learned before the scene loads, so mission 3 is already met when its object is
  // created.
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false);
  MakeCurrent(3);  // learn an art already learned: met; an art manual and feature 3
  Enter();
  OpenPanel();
  SystemOpen& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  // The count is taken before the claim because the reward is one piece of this same id.
  const int64_t manuals = PlayerData::GetCurrency().GetValue(30010);
  // Opening the scene and the panel may have raised events too; only those of the claim should
  // remain.
  journal.clear();
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/animaNode/BG/btnGet"));
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(30010), manuals + 1);
  EXPECT_TRUE(open.IsOpen(ESystemType::WuXue));
  // Adding a piece to the bag raises its own FlushRed first; the claim's steps follow.
  auto first = std::find_if(journal.begin(), journal.end(), [](const std::string& e) { return e.rfind("toast", 0) == 0; });
  ASSERT_NE(first, journal.end());
  EXPECT_EQ(*first, "toast 获得<#ffffff>流云剑法</color>");
  // Takes everything after the first toast up to the end, so an extra event fails the comparison
  // as surely as a missing one.
  const std::vector<std::string> rest(first + 1, journal.end());
  // The new mission's bar redraw raises MissionRefresh inside the switch; then the claim's own.
  EXPECT_EQ(rest, (std::vector<std::string>{"SystemOpenUpDone", "toast 解锁：功能3", "MissionRefresh", "FlushRed",
                                            "MissionRefresh"}));
  EXPECT_EQ(missions().GetCurMissionId(), 4);
  // Mission 4 asks for level 3 of an art, and the art learned above stands at level 1.
  EXPECT_EQ(TextOf(std::string(kPanel) + "/animaNode/BG/txtName"), "4. art3(1/3)");
  EXPECT_FALSE(Active(std::string(kPanel) + "/animaNode/BG/btnGet"));
  EXPECT_TRUE(Active(std::string(kPanel) + "/animaNode/BG/btnGoMission"));
  engine::Transform* node = Obj(std::string(kPanel) + "/animaNode")->transform();
  // The panel stays open for the next mission and plays its opening again, from half size to full
  // size within 0.4 s.
  EXPECT_FLOAT_EQ(node->localScale().x, 0.5f);
  h.Run(0.4);
  EXPECT_FLOAT_EQ(node->localScale().x, 1.0f);
}

TEST_F(MissionBar, AnAnnouncedFeatureIsLeftToItsUnlockPopUp) {
  // One recorded defeat of 50010 is enough to meet mission 15.
  for (int i = 0; i < 1; ++i) missions().AddDefeatValue(50010);
  MakeCurrent(15);
  Enter();
  SystemOpen& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  // The state is compared with the one before the claim, so the test does not depend on how the
  // feature starts out.
  const bool before = open.IsOpen(ESystemType::Bag);
  std::vector<std::string> events;
  Listen(CV_EventType::SystemOpenUpDone, events);
  OpenPanel();
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/animaNode/BG/btnGet"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(open.IsOpen(ESystemType::Bag), before);
  // The unlock is still announced by a toast, even though the claim neither opens the feature nor
  // raises SystemOpenUpDone.
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "解锁：功能4"), toasts.end());
}

TEST_F(MissionBar, TheLastClaimPaysClosesThePanelAndShowsTheFinishedBarAlsoAfterARestart) {
  missions().AddDefeatValue(50010);
  MakeCurrent(15);
  Enter();
  // Met, but the chain is not finished before the claim: a restart keeps the claim.
  EXPECT_TRUE(Bar()->CheckCurMissionCondition());
  EXPECT_FALSE(missions()._Data.isAllFinish);
  EXPECT_TRUE(missions().CheckRed(""));
  // Loading the scene again over the same player data stands for the restart. The bar must build
  // mission 15 anew, because isAllFinish is still false.
  Enter();
  ASSERT_NE(Bar()->GetCurMission(), nullptr);
  EXPECT_EQ(Bar()->GetCurMissionId(), 15);
  const int64_t silver = Silver();
  OpenPanel();
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/animaNode/BG/btnGet"));
  h.Step(kFrame, 2);
  EXPECT_EQ(Silver(), silver + 7);
  EXPECT_EQ(Obj(kPanel), nullptr);
  EXPECT_TRUE(missions().CheckMissionDone());
  // After the last claim there is no mission object at all, so callers of GetCurMission have to
  // expect null here.
  EXPECT_EQ(Bar()->GetCurMission(), nullptr);
  EXPECT_FALSE(Active(std::string(kBar) + "/txtDesc"));
  EXPECT_TRUE(Active(std::string(kBar) + "/allFinishFlag"));
  // Nothing is left to open, so the bar no longer takes taps.
  EXPECT_FALSE(Obj(kBar)->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(missions().CheckRed(""));
  // The finished chain stays finished in the next main scene.
  Enter();
  EXPECT_TRUE(Active(std::string(kBar) + "/allFinishFlag"));
  EXPECT_EQ(Bar()->GetCurMission(), nullptr);
}

TEST_F(MissionBar, GoStartsTheKindsOwnGuideOrItsTypesListOrNothing) {
  struct Case {
    int mission;
    int firstGuide;  // 0: no guide starts
    std::vector<int> queued;
    float wait;
  };
  // An empty queue next to a guide id means that the guide started at once and nothing follows.
  // For mission 13, guide 4 starts and 9 waits in the queue.
  const std::vector<Case> cases = {
      {4, 2, {}, 1},   // upgrade an art: soft guide 2 for 1 s
      {1, 16, {}, 1},  // kill: its type's list
      {13, 4, {9}, 1},
      {8, 0, {}, 0},  // bag upgrade: an empty list starts nothing
  };
  Enter();
  WeakGuidMgr* guide = WeakGuidMgr::Instance();
  ASSERT_NE(guide, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    // The guide manager lives on from row to row. Its id, queue and wait time are all cleared, or
    // the row that expects no guide would read what mission 13 left behind.
    guide->StopGuid();
    guide->curGuidId = 0;
    guide->guidQue.clear();
    guide->waitTime = 0;
    MakeCurrent(c.mission);
    Bar()->FillMission();
    // The go button's own click would also answer guide 16 (it is that guide's target).
    Bar()->OnGoMissionBtnClick();
    EXPECT_EQ(guide->GetCurGuidId(), c.firstGuide);
    EXPECT_EQ(std::vector<int>(guide->guidQue.begin(), guide->guidQue.end()), c.queued);
    EXPECT_FLOAT_EQ(guide->waitTime, c.wait);
  }
}

TEST_F(MissionBar, WithoutAMissionObjectTheBarAnswersFalseAndOpensNothing) {
  Enter();
  // Removes only the mission object; the bar itself stays, which is why IsMissionBarPresent still
  // answers true below.
  Bar()->ClearMission();
  EXPECT_FALSE(Bar()->CheckCurMissionCondition());
  Bar()->OnMissionClick();
  h.Step(kFrame, 3);
  EXPECT_EQ(Obj(kPanel), nullptr);
  EXPECT_TRUE(DataHooks::IsMissionBarPresent());
  engine::GameObject::Destroy(Obj(kMain));
  h.Step(kFrame, 1);
  // Once the bar is destroyed, both the hook and the static instance must report it as gone.
  EXPECT_FALSE(DataHooks::IsMissionBarPresent());
  EXPECT_EQ(UIMissionMgr::Instance(), nullptr);
}

}  // namespace
}  // namespace panels_test
