/*
 * Checks how the panel manager opens, replaces and closes panels under one root object, with and
 * without a blurred backdrop. The fixture loads the main UI scene; a test then sends requests and
 * steps frames, because loads and destruction take effect later than the call. A blurred request
 * brings up its backdrop first and the panel after it. The tests therefore look at the root's
 * children, the callback counts and the bus events to see which of the two came, stayed or went.
 */
#include <gtest/gtest.h>

#include "support/core/BootWorld.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "ui/GrabDelete.h"
#include "ui/UIGrabPass.h"
#include "engine/assets/SceneManager.h"

namespace {

using engine::GameObject;

class Panels : public ::testing::Test {
 protected:
  Panels() : h(BootFixture()) {
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMainUi.scene");
    h.Step();
    // This pointer belongs to the scene loaded here. After another scene load it must not be used,
    // which is why the reload test looks the object up again.
    root = GameObject::Find("Canvas/OpenPanelMgr");
  }
  ~Panels() override {
    // The actions are bound to this fixture and count into its members, so none may stay on the
    // bus after it.
    for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  }
  UIOpenPanelMgr* mgr() { return UIOpenPanelMgr::Instance(); }
  // Counts the deliveries of an event into `counter` (a member, so it outlives the world).
  void Listen(CV_EventType type, int& counter) {
    EventAction a = EventAction::Bind(this, [&counter](auto&, auto&, auto&) { ++counter; });
    EventManager::Instance().AddEventListener(type, a);
    listeners_.emplace_back(type, a);
  }
  GameObject* Child(const std::string& name) { return root->FindChild(name); }
  int Backdrops() { return ChildrenNamed(root, UIOpenPanelMgr::kGrabPanelName); }
  // Loads answer a frame later and a backdrop takes two more frames to appear.
  void Settle() { h.Step(kFrame, 6); }
  // The callback keeps a reference to `calls`, which must live until the frames that may call it
  // have run.
  UIOpenPanelMgr::PanelCall Count(int& calls) {
    return [&calls](GameObject*) { ++calls; };
  }

  int starts = 0, closes = 0, flushes = 0;
  // Members are built in this order and destroyed in reverse, so the scope is in place before the
  // harness starts and goes after it.
  BootPlatformScope scope;
  testing_support::Harness h;
  GameObject* root = nullptr;

 private:
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
};

class BothModes : public Panels, public ::testing::WithParamInterface<bool> {};

TEST_P(BothModes, TwoOpensOfOneNameInOneFrameGiveOnePanelAndOneCallback) {
  mgr()->useBlur = GetParam();
  int calls = 0;
  mgr()->OpenPanel("PanelA", Count(calls));
  mgr()->OpenPanel("PanelA", Count(calls));
  Settle();
  // One of the two callbacks is dropped with its request, so a caller cannot rely on being called
  // when the same name is already on its way.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ChildrenNamed(root, "PanelA"), 1);
  EXPECT_EQ(Backdrops(), GetParam() ? 1 : 0);
}

TEST_P(BothModes, ARequestForAnOpenPanelChangesNothingAndCallsNothing) {
  mgr()->useBlur = GetParam();
  GameObject* first = nullptr;
  mgr()->OpenPanel("PanelA", [&](GameObject* p) { first = p; });
  Settle();
  ASSERT_NE(first, nullptr);
  GameObject* backdrop = Child(UIOpenPanelMgr::kGrabPanelName);
  int calls = 0;
  mgr()->OpenPanel("PanelA", Count(calls));
  Settle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Child("PanelA"), first);
  EXPECT_FALSE(first->IsDestroyPending());
  EXPECT_EQ(Child(UIOpenPanelMgr::kGrabPanelName), backdrop);
  // With blur the two children are the panel and its backdrop.
  EXPECT_EQ(root->childCount(), GetParam() ? 2 : 1);
}

TEST_P(BothModes, APanelClosedAndOpenedAgainInOneFrameComesBackNew) {
  mgr()->useBlur = GetParam();
  engine::Ref<GameObject> first;
  mgr()->OpenPanel("PanelA", [&](GameObject* p) { first = p; });
  Settle();
  ASSERT_TRUE(first);
  int calls = 0;
  GameObject* reopened = nullptr;
  // Destruction waits for the end of the frame, so the old panel still hangs under the root when
  // the next request arrives and must not be taken for an open one.
  GameObject::Destroy(first.get());
  mgr()->OpenPanel("PanelA", [&](GameObject* p) {
    ++calls;
    reopened = p;
  });
  Settle();
  EXPECT_FALSE(first);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ChildrenNamed(root, "PanelA"), 1);
  EXPECT_EQ(Child("PanelA"), reopened);
}

INSTANTIATE_TEST_SUITE_P(Blur, BothModes, ::testing::Bool());

TEST_F(Panels, ABlurredRequestForAPanelOpenWithoutBlurLeavesNoBackdrop) {
  int calls = 0;
  // Both in flight at once, and again once the plain one is open.
  mgr()->NoBlurOpenPanelCall("PanelA", Count(calls));
  // This request must not bring a backdrop: no new panel would come with it, so nothing would take
  // the backdrop away again.
  mgr()->OpenPanel("PanelA", Count(calls));
  Settle();
  EXPECT_EQ(calls, 1);
  mgr()->OpenPanel("PanelA", Count(calls));
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ChildrenNamed(root, "PanelA"), 1);
  EXPECT_EQ(Backdrops(), 0);
}

TEST_F(Panels, BOverBlurredAKeepsTheBackdropAndClosingBRemovesIt) {
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  mgr()->OpenPanel("PanelA", [&](GameObject* p) { a = p; });
  Settle();
  ASSERT_NE(a, nullptr);
  // References are used here because the test asks about the backdrop and A after they may have
  // been destroyed, when a plain pointer would dangle.
  engine::Ref<GameObject> backdrop(Child(UIOpenPanelMgr::kGrabPanelName));
  ASSERT_TRUE(backdrop);
  engine::Ref<GameObject> aRef(a);
  mgr()->OpenPanel("PanelB", [&](GameObject* p) { b = p; });
  Settle();
  EXPECT_FALSE(aRef);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(backdrop.IsLive());
  EXPECT_EQ(Backdrops(), 1);
  // The backdrop passes from A to B: closing A had to spare it, and now B's GrabDelete refers to
  // it, so it goes when B is destroyed below.
  EXPECT_EQ(b->GetComponent<GrabDelete>()->GetBlurPanel(), backdrop.get());
  EXPECT_EQ(mgr()->_CurUIPanel.get(), b);
  GameObject::Destroy(b);
  h.Step();
  EXPECT_FALSE(backdrop);
  EXPECT_EQ(root->childCount(), 0);
  // The next blurred request brings a backdrop of its own.
  int calls = 0;
  mgr()->OpenPanel("PanelA", Count(calls));
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Backdrops(), 1);
}

TEST_F(Panels, ABackdropAloneCountsAsAnOpenWindow) {
  EXPECT_FALSE(mgr()->IsWindowShow());
  mgr()->OpenPanel("PanelA", nullptr);
  // One frame is enough for the backdrop to load but not for the panel, which follows it.
  h.Step();
  EXPECT_EQ(Backdrops(), 1);
  EXPECT_EQ(Child("PanelA"), nullptr);
  EXPECT_TRUE(mgr()->IsWindowShow());
  EXPECT_TRUE(GlobalFunc::IsWindowShow());
}

TEST_F(Panels, ABlurredPanelThatCannotLoadTakesItsBackdropAway) {
  int calls = 0;
  mgr()->OpenPanel("NoSuchPanel", Count(calls));
  h.Step();
  EXPECT_EQ(Backdrops(), 1);
  Settle();
  EXPECT_EQ(root->childCount(), 0);
  // A failed load is not reported through the callback, not even with a null panel.
  EXPECT_EQ(calls, 0);
  // The same when it was to replace an open blurred panel.
  mgr()->OpenPanel("PanelA", nullptr);
  Settle();
  ASSERT_EQ(root->childCount(), 2);
  mgr()->OpenPanel("NoSuchPanel", Count(calls));
  Settle();
  // PanelA is not kept as a fallback: a replacement that fails leaves the root empty.
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(Panels, ABlurredRequestWhileABackdropLoadsOpensNothingOfItsOwn) {
  int a = 0, b = 0;
  mgr()->OpenPanel("PanelA", Count(a));
  mgr()->OpenPanel("PanelB", Count(b));
  Settle();
  EXPECT_EQ(a, 1);
  // PanelB is dropped, not queued, and its callback never comes. Had it been requested after
  // PanelA had settled, it would have replaced PanelA.
  EXPECT_EQ(b, 0);
  EXPECT_EQ(Backdrops(), 1);
  EXPECT_EQ(Child("PanelB"), nullptr);
}

TEST_F(Panels, TheBackdropHidesTheListWhenItAppearsAndShowsItWhenItGoes) {
  GameObject* hud = GameObject::Find("Canvas/RootPanel/MainPanel/Hud");
  GameObject* a = nullptr;
  mgr()->OpenPanel("PanelA", [&](GameObject* p) { a = p; });
  Settle();
  EXPECT_FALSE(hud->activeSelf());
  auto* pass = Child(UIOpenPanelMgr::kGrabPanelName)->GetComponent<UIGrabPass>();
  EXPECT_TRUE(pass->isOver);
  GameObject::Destroy(a);
  // Only the panel is destroyed directly; the list returns once the backdrop has gone too, so the
  // test allows one frame more than the plain panel's test does.
  h.Step(kFrame, 2);
  EXPECT_TRUE(hud->activeSelf());
}

TEST_F(Panels, APlainPanelHidesTheListAndRaisesItsEvents) {
  Listen(CV_EventType::StartOpenPanel, starts);
  Listen(CV_EventType::CloseOpenPanel, closes);
  // With useBlur off, OpenPanel itself takes the plain path, so no backdrop has a part in hiding
  // the list.
  mgr()->useBlur = false;
  GameObject* hud = GameObject::Find("Canvas/RootPanel/MainPanel/Hud");
  GameObject* a = nullptr;
  mgr()->OpenPanel("PanelA", [&](GameObject* p) { a = p; });
  Settle();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(starts, 1);
  GameObject::Destroy(a);
  h.Step();
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(closes, 1);
  // The variant for help points opens the panel and nothing else.
  int calls = 0;
  mgr()->NoBlurNohideOpenPanelCall("PanelB", Count(calls));
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(starts, 1);
}

TEST_F(Panels, AnOpenRaisesFlushGameTanOnlyWhenItCanOpen) {
  Listen(CV_EventType::FlushGameTan, flushes);
  mgr()->OpenPanel("PanelA", nullptr);
  Settle();
  EXPECT_EQ(flushes, 1);
  // Neither call adds a flush: PanelA is open already, and NoBlurOpenPanelCall raises no
  // FlushGameTan although it can open PanelB.
  mgr()->OpenPanel("PanelA", nullptr);
  mgr()->NoBlurOpenPanelCall("PanelB", nullptr);
  Settle();
  EXPECT_EQ(flushes, 1);
}

TEST_F(Panels, ALaterDelayedBlurredOpenReplacesTheEarlierOne) {
  GameObject* opened = nullptr;
  double openedAt = -1;
  auto note = [&](GameObject* p) {
    opened = p;
    openedAt = engine::Time::time();
  };
  const double start = engine::Time::time();
  mgr()->DelayOpenPaneBlur(1, "PanelA", note);
  h.Run(0.5);
  // The second call starts the delay afresh, so it is due at 0.5 + 1 = 1.5 s, and PanelA no longer
  // opens at 1 s.
  mgr()->DelayOpenPaneBlur(1, "PanelB", note);
  h.Run(1.3);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->name(), "PanelB");
  EXPECT_EQ(Child("PanelA"), nullptr);
  // The request fires 1.5 s after the first call; the panel follows its backdrop's load.
  EXPECT_NEAR(openedAt - start, 1.5 + 2 * kFrame, 2 * kFrame);
}

TEST_F(Panels, TheDelayedPlainOpenAndTheTemplateBindings) {
  mgr()->DelayOpenPanelNoBlurText("0.2|PanelB");
  h.Run(0.15);
  EXPECT_EQ(Child("PanelB"), nullptr);
  h.Run(0.15);
  EXPECT_NE(Child("PanelB"), nullptr);
  EXPECT_EQ(Backdrops(), 0);
  // Text without the expected form is logged and schedules nothing, so the delay stays at 0.
  mgr()->DelayOpenPaneBlurText("not a delay");
  EXPECT_TRUE(h.log().Contains("SECONDS|PANEL"));
  EXPECT_EQ(mgr()->delayOpenBlurTime, 0);
}

TEST_F(Panels, ClearAllPanelRemovesPanelsAndBackdropsAtTheEndOfTheFrame) {
  mgr()->OpenPanel("PanelA", nullptr);
  mgr()->NoBlurOpenPanelCall("PanelB", nullptr);
  Settle();
  // PanelA, its backdrop and PanelB: a plain open leaves the blurred panel standing, where a
  // blurred one would replace it.
  ASSERT_EQ(root->childCount(), 3);
  mgr()->ClearAllPanel();
  EXPECT_EQ(root->childCount(), 3);
  h.Step();
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(Panels, TheManagerOfAReloadedSceneIsFoundAgain) {
  UIOpenPanelMgr* first = mgr();
  ASSERT_NE(first, nullptr);
  // The reload destroys the old manager, so only a reference can still be asked about it;
  // Instance() must then find the new scene's manager.
  engine::Ref<UIOpenPanelMgr> old(first);
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMainUi.scene");
  h.Step();
  EXPECT_FALSE(old);
  ASSERT_NE(mgr(), nullptr);
  EXPECT_EQ(mgr()->gameObject(), GameObject::Find("Canvas/OpenPanelMgr"));
}

}  // namespace
