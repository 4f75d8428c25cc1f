// The soft guide on the guide fixture (tests/fixtures/ui: a scene of guided buttons and a
// soft-guide table with every arrow direction).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigHooks.h"
#include "core/EventManager.h"
#include "data/DataHooks.h"
#include "data/PlayerData.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/FakePlatform.h"
#include "ui/WeakGuidMgr.h"
#include "ui/GuidMgr.h"
#include "data/Guid.h"
#include "data/Xianzhi.h"
#include "core/GameHooks.h"

namespace {

using engine::GameObject;
constexpr float kFrame = 1.0f / 60.0f;

testing_support::HarnessOptions GuideOptions() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("ui");
  return o;
}

// Each test gets fresh tables, player data and scene, in that order, since player data is made
// after the tables are loaded and the scene after both. The cancel listener and the Note callbacks
// write ids and words into two vectors, so a test can compare the exact order in which guides
// found their control, were clicked, stopped or were cancelled.
class SoftGuide : public ::testing::Test {
 protected:
  SoftGuide() : h(GuideOptions()) {
    auto tables = testing_support::FixtureTables("data/tables");
    for (const char* dir : {"ui/tables", "ui/guide"})
      for (auto& [file, text] : testing_support::FixtureTables(dir)) tables[file] = text;
    // A gtest ASSERT cannot be used in a constructor; a throw makes the test fail here instead of
    // running on half the tables.
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The guide fixture tables did not load");
    PlayerData::ResetInstance();
    PlayerData::Instance();
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/UiGuide.scene");
    h.Step(kFrame, 2);
    mgr = WeakGuidMgr::Instance();
    auto owner = this;
    cancel = EventAction::Bind(owner, [this](const std::string& id, const std::string&, const std::string&) {
      cancels.push_back(id);
    });
    EventManager::Instance().AddEventListener(CV_EventType::WeakGuidCancel, cancel);
  }
  ~SoftGuide() override {
    // The listener writes into this fixture, so it has to go before the fixture's members do; the
    // handle kept in cancel is the one that was added.
    EventManager::Instance().RemoveEventListener(CV_EventType::WeakGuidCancel, cancel);
    PlayerData::ResetInstance();
    DataHooks::Reset();
    ConfigHooks::Reset();
  }
  static std::string Btn(const std::string& name) { return "Canvas/RootPanel/Buttons/" + name; }
  // The arrow under a control, or null.
  static GameObject* ArrowOn(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    if (!g) return nullptr;
    GameObject* a = g->FindChild("JianTou");
    // An arrow already marked for destruction can still be a child until the next step, so it is
    // counted as gone at once.
    return a && !a->IsDestroyPending() ? a : nullptr;
  }
  WeakGuidMgr::Action Note(const std::string& what) {
    // The word is captured by value because the guide calls back long after Note has returned.
    return [this, what] { calls.push_back(what); };
  }

  FakePlatformScope platform;
  testing_support::Harness h;
  WeakGuidMgr* mgr = nullptr;
  EventAction cancel;
  std::vector<std::string> cancels;
  std::vector<std::string> calls;
};

TEST_F(SoftGuide, AChainSkipsZeroAndEndsWhenAnArrowRunsOutUnclicked) {
  ASSERT_NE(mgr, nullptr);
  // The 1 is the display time in seconds for each arrow of the chain; the 0 in the list is no
  // guide, so the click on 5 leads straight to 7.
  mgr->SetGuid({5, 0, 7}, 1, Note("found"), Note("click"), Note("stop"));
  EXPECT_EQ(mgr->GetCurGuidId(), 5);
  h.Run(0.15);
  ASSERT_NE(ArrowOn(Btn("BtnE")), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"found"}));
  // Clicked in time: on to 7, whose arrow then runs out after 1 s.
  ASSERT_TRUE(h.Tap(Btn("BtnE")));
  // The click moves the id on at once, but no second "found" is noted yet: the control for 7 is
  // found in a later attempt.
  EXPECT_EQ(mgr->GetCurGuidId(), 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"found", "click"}));
  h.Run(0.15);
  ASSERT_NE(ArrowOn(Btn("BtnG")), nullptr);
  // 0.15 + 0.8 = 0.95 s after the switch the arrow must still stand; 0.2 s more makes 1.15 s, past
  // its 1 s even if it was found late.
  h.Run(0.8);
  EXPECT_NE(ArrowOn(Btn("BtnG")), nullptr);
  h.Run(0.2);
  EXPECT_EQ(ArrowOn(Btn("BtnG")), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"found", "click", "found", "stop"}));
  EXPECT_EQ(mgr->GetCurGuidId(), 0);
  EXPECT_EQ(cancels.back(), "7");
}

TEST_F(SoftGuide, AnArrowWithoutDisplayTimeStaysUntilTheClick) {
  // A time of -1 sets no limit. The click ends this guide normally, so "click" is noted and "stop"
  // is not.
  mgr->SetGuid(1, -1, false, true, nullptr, Note("click"), Note("stop"));
  h.Run(30);
  ASSERT_NE(ArrowOn(Btn("BtnA")), nullptr);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(h.Tap(Btn("BtnA")));
  h.Step();
  EXPECT_EQ(ArrowOn(Btn("BtnA")), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
  EXPECT_EQ(mgr->GetCurGuidId(), 0);
}

TEST_F(SoftGuide, ACustomStopOnlyReportsTheClick) {
  // The third argument hands the ending to the caller: the click is reported, yet id and arrow
  // stay until NextCurGuid, which finds nothing further and goes to 0.
  mgr->SetGuid(2, -1, true, true, nullptr, Note("click"), nullptr);
  h.Run(0.15);
  ASSERT_TRUE(h.Tap(Btn("BtnB")));
  EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
  EXPECT_EQ(mgr->GetCurGuidId(), 2);
  EXPECT_NE(ArrowOn(Btn("BtnB")), nullptr);
  mgr->NextCurGuid();
  h.Step();
  EXPECT_EQ(ArrowOn(Btn("BtnB")), nullptr);
  EXPECT_EQ(mgr->GetCurGuidId(), 0);
}

// Each row's arrow direction sets the arrow's scale; direction 0 keeps the template's.
TEST_F(SoftGuide, TheArrowDirectionsGiveTheFourScales) {
  // Row 5 is the direction 0 case: its 0.5, 0.5, 1 comes from the template, while the other rows
  // replace it with plus or minus 1. Each SetGuid in the loop resets the guide of the row before.
  const struct {
    int id;
    const char* btn;
    engine::Vec3 scale;
  } cases[] = {{1, "BtnA", {1, 1, 1}},
               {2, "BtnB", {-1, 1, 1}},
               {3, "BtnC", {1, -1, 1}},
               {4, "BtnD", {-1, -1, 1}},
               {5, "BtnE", {0.5f, 0.5f, 1}}};
  for (const auto& c : cases) {
    mgr->SetGuid(c.id, -1, false, true, nullptr, nullptr, nullptr);
    h.Run(0.15);
    GameObject* arrow = ArrowOn(Btn(c.btn));
    ASSERT_NE(arrow, nullptr) << c.id;
    const engine::Vec3 s = arrow->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, c.scale.x) << c.id;
    EXPECT_FLOAT_EQ(s.y, c.scale.y) << c.id;
    EXPECT_FLOAT_EQ(s.z, c.scale.z) << c.id;
  }
}

// BtnA and BtnA2 both answer id 1: the first gets the arrow; destroying the second (which
// never held it) stops nothing, destroying the first before its click stops exactly once.
TEST_F(SoftGuide, TheFirstAnswerWinsAndOnlyItsDestructionStops) {
  mgr->SetGuid(1, -1, false, true, nullptr, nullptr, Note("stop"));
  h.Run(0.15);
  ASSERT_NE(ArrowOn(Btn("BtnA")), nullptr);
  EXPECT_EQ(ArrowOn(Btn("BtnA2")), nullptr);
  GameObject::Destroy(GameObject::Find(Btn("BtnA2")));
  h.Step();
  EXPECT_TRUE(calls.empty());
  GameObject::Destroy(GameObject::Find(Btn("BtnA")));
  h.Step(kFrame, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
}

TEST_F(SoftGuide, AControlDestroyedAfterTheGuideMovedOnStopsNothing) {
  // The two-entry list moves the guide on to BtnB; BtnA had held the arrow, and its destruction
  // must no longer count as the loss of the current target.
  mgr->SetGuid({1, 2}, -1, nullptr, nullptr, Note("stop"));
  h.Run(0.15);
  ASSERT_TRUE(h.Tap(Btn("BtnA")));
  h.Run(0.15);
  ASSERT_NE(ArrowOn(Btn("BtnB")), nullptr);
  GameObject::Destroy(GameObject::Find(Btn("BtnA")));
  h.Step();
  EXPECT_TRUE(calls.empty());
}

// Row 6 finds its control by path: inactive at the first attempts, found once it activates.
TEST_F(SoftGuide, ATargetInactiveAtFirstIsFoundWhenItActivates) {
  mgr->SetGuid(6, -1, false, true, Note("found"), nullptr, nullptr);
  h.Run(2);
  EXPECT_TRUE(calls.empty());
  // Late is inactive here, so it is reached as a child of the active Canvas.
  GameObject::Find("Canvas")->FindChild("Late")->SetActive(true);
  h.Run(0.15);
  EXPECT_EQ(calls, (std::vector<std::string>{"found"}));
  EXPECT_NE(ArrowOn("Canvas/Late/BtnLate"), nullptr);
}

TEST_F(SoftGuide, HidingAndShowingWithoutAnArrowDoesNothingAndAResetRaisesTheId) {
  mgr->HideShouZhi();
  mgr->ShowShouZhi();
  EXPECT_EQ(mgr->curArrow.get(), nullptr);
  // No control answers id 8, so this guide is still searching when guide 3 replaces it: the cancel
  // event carries 8, but the stop callback stays silent.
  mgr->SetGuid(8, -1, false, true, nullptr, nullptr, Note("stop"));
  h.Run(0.3);
  mgr->SetGuid(3, -1, false, true, nullptr, nullptr, nullptr);  // a new guide resets the old one
  EXPECT_EQ(cancels, (std::vector<std::string>{"8"}));
  h.Run(0.15);
  mgr->HideShouZhi();
  // Hiding keeps the arrow in place and just deactivates it, so ArrowOn still returns it.
  EXPECT_FALSE(ArrowOn(Btn("BtnC"))->activeSelf());
  mgr->ShowShouZhi();
  EXPECT_TRUE(ArrowOn(Btn("BtnC"))->activeSelf());
  EXPECT_TRUE(calls.empty());
}

// A search that no control answers ends silently after 100 s; paused, nothing passes.
TEST_F(SoftGuide, AnUnansweredSearchEndsSilentlyAndPausesWithTheGame) {
  mgr->SetGuid(8, -1, false, true, nullptr, nullptr, Note("stop"));
  engine::Time::SetTimeScale(0);
  // 120 s at scale 0 count for nothing. Then 99.5 s are still inside the 100 s limit and 100.5 s
  // are past it.
  h.Run(120);
  EXPECT_EQ(mgr->GetCurGuidId(), 8);
  engine::Time::SetTimeScale(1);
  h.Run(99.5);
  EXPECT_EQ(mgr->GetCurGuidId(), 8);
  h.Run(1);
  EXPECT_EQ(mgr->GetCurGuidId(), 0);
  EXPECT_TRUE(calls.empty());
}

// The tutorial on the same fixture: stage 1 is a click step on BtnA and a condition step on
// BtnB (two shares; its tip hides after one advert), stage 2 a click step on BtnC behind
// feature 1 and a step without arrow. Its checks run on unscaled time.
class Tutorial : public SoftGuide {
 protected:
  Guid& guid() { return PlayerData::GetDataForId<Guid>(DataEnum::Guid); }
  Xianzhi& counters() { return PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi); }
  GuidMgr* guide() { return GuidMgr::Instance(); }
  void StartAt(int step) {
    // The step has to be stored first, because the init hook picks the starting step from it.
    guid().SetId(step);
    GameHooks::GuidMgrInit();
    h.Run(0.3);  // the start check, then the soft guide's find attempt
  }
  bool TipShown() { return GameObject::Find("Canvas/RootPanel/GuidMgr/GuidChatBox") != nullptr; }
  std::string Tip() { return h.Text("Canvas/RootPanel/GuidMgr/GuidChatBox/txtTip"); }
};

TEST_F(Tutorial, ANewPlayerSeesStepOneAndAClickAdvancesExactlyOneStep) {
  ASSERT_NE(guide(), nullptr);
  StartAt(1);
  ASSERT_NE(ArrowOn(Btn("BtnA")), nullptr);
  EXPECT_TRUE(guide()->IsGuid());
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(Tip(), "点这里开始修炼");
  // Start-up may have reported points of its own; after the clear the list holds what the tap
  // reports, one entry for the step just finished.
  platform.fake().eventPoints.clear();
  ASSERT_TRUE(h.Tap(Btn("BtnA")));
  EXPECT_EQ(guid().GetCurId(), 2);
  EXPECT_EQ(platform.fake().eventPoints, (std::vector<std::string>{"Guid 1"}));
  EXPECT_EQ(ArrowOn(Btn("BtnA")), nullptr);
  h.Run(0.3);
  EXPECT_NE(ArrowOn(Btn("BtnB")), nullptr);
  EXPECT_EQ(guid().GetCurId(), 2);
}

TEST_F(Tutorial, AStepWaitsForItsTargetToBeActive) {
  GameObject::Find(Btn("BtnA"))->SetActive(false);
  StartAt(1);
  h.Run(1);
  EXPECT_FALSE(guide()->IsGuid());
  GameObject::Find("Canvas/RootPanel/Buttons")->FindChild("BtnA")->SetActive(true);
  h.Run(0.3);
  EXPECT_NE(ArrowOn(Btn("BtnA")), nullptr);
}

TEST_F(Tutorial, ARestartInMidStageResumesAtItsFirstStepUnlessTheStepIsMet) {
  StartAt(2);
  EXPECT_EQ(guid().GetCurId(), 1);  // saved as the stage's first step
  EXPECT_EQ(guide()->curId, 1);
  EXPECT_NE(ArrowOn(Btn("BtnA")), nullptr);
  // Two shares are what step 2 asks for, so the same saved 2 now leads to 3 inside GuidMgrInit,
  // without time passing.
  counters().FinishValue(XianZhiEnum::ShareCnt, 2);
  guid().SetId(2);
  GameHooks::GuidMgrInit();
  EXPECT_EQ(guid().GetCurId(), 3);  // the met step is skipped
}

TEST_F(Tutorial, AConditionStepIgnoresClicksAndEndsOnItsCounterWhileTheTipHidesOnItsOwn) {
  // Starting at 2 falls back to step 1, so BtnA has to be clicked before BtnB gets its arrow.
  StartAt(2);
  ASSERT_TRUE(h.Tap(Btn("BtnA")));
  h.Run(0.3);
  ASSERT_NE(ArrowOn(Btn("BtnB")), nullptr);
  EXPECT_EQ(Tip(), "分享两次");
  ASSERT_TRUE(h.Tap(Btn("BtnB")));
  h.Run(0.3);
  EXPECT_EQ(guid().GetCurId(), 2);
  EXPECT_NE(ArrowOn(Btn("BtnB")), nullptr);
  // One advert meets the tip's hiding condition and not the step's, so bubble and arrow part here.
  counters().FinishValue(XianZhiEnum::AdsCntAll, 1);
  h.Run(0.15);
  EXPECT_FALSE(TipShown());
  EXPECT_NE(ArrowOn(Btn("BtnB")), nullptr);
  counters().FinishValue(XianZhiEnum::ShareCnt, 2);
  h.Run(0.15);
  EXPECT_EQ(guid().GetCurId(), 3);
  EXPECT_EQ(ArrowOn(Btn("BtnB")), nullptr);
}

TEST_F(Tutorial, AFightHidesArrowAndBubbleAndItsEndBringsThemBack) {
  StartAt(1);
  // The trigger reaches its listeners within the call, so the checks need no step in between.
  EventManager::Instance().EventTrigger(CV_EventType::StartFight);
  EXPECT_FALSE(ArrowOn(Btn("BtnA"))->activeSelf());
  EXPECT_FALSE(TipShown());
  EventManager::Instance().EventTrigger(CV_EventType::ExitFight);
  EXPECT_TRUE(ArrowOn(Btn("BtnA"))->activeSelf());
  EXPECT_TRUE(TipShown());
}

TEST_F(Tutorial, AFinishedOrSkippedTutorialAndAClearedOneShowNothing) {
  for (int step : {100000, 5}) {
    StartAt(step);
    h.Run(0.5);
    EXPECT_FALSE(guide()->IsGuid()) << step;
    EXPECT_EQ(mgr->GetCurGuidId(), 0) << step;
  }
  StartAt(1);
  guide()->Clear();
  ASSERT_TRUE(h.Tap(Btn("BtnA")));
  h.Run(0.5);
  EXPECT_EQ(guid().GetCurId(), 1);  // a click after the clear advances nothing
}

// The guided control vanishing before its click restarts the stage at its first step.
TEST_F(Tutorial, AnAbandonedStepRestartsItsStage) {
  StartAt(1);
  // Moves on to step 2 first, since giving up step 1 would leave the id at 1 and show no restart.
  ASSERT_TRUE(h.Tap(Btn("BtnA")));
  h.Run(0.3);
  ASSERT_NE(ArrowOn(Btn("BtnB")), nullptr);
  GameObject::Destroy(GameObject::Find(Btn("BtnB")));
  h.Run(0.3);
  EXPECT_EQ(guid().GetCurId(), 1);
  EXPECT_NE(ArrowOn(Btn("BtnA")), nullptr);
}

}  // namespace
