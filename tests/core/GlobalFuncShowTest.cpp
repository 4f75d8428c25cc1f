/*
 * Runs the parts of GlobalFunc that change or query the screen against a loaded Main.scene:
 * effects, panels, templates, clearing of children, the open-panel queries and the pause for
 * adverts. The tests find the scene's layers by path, so renaming Canvas/EffectPanel or
 * Canvas/OpenPanelMgr in the fixture breaks them. Loads answer by callback on a later step and
 * destroyed objects leave at the end of the frame, which is why many checks come after h.Step.
 */
#include <gtest/gtest.h>

#include "support/core/FakePlatform.h"
#include "core/AAManager.h"
#include "core/CoreHooks.h"
#include "core/GlobalFunc.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

class ShowOnScreen : public ::testing::Test {
 protected:
  // The cache is emptied before the scene loads, and the one step lets the scene's objects start
  // before a test touches them.
  ShowOnScreen() : h(Options()) {
    AAManager::ResetInstance();
    engine::SceneManager::LoadSceneNow("Scenes/Main.scene");
    h.Step();
  }
  ~ShowOnScreen() override { AAManager::ResetInstance(); }
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.assetsDir = testing_support::FixturePath("platform");
    return o;
  }
  // Built before h and destroyed after it, so the engine world doesn't run without the fake
  // platform.
  FakePlatformScope platform;
  testing_support::Harness h;
};

// The effect is expected at (0, 0, 0) of its layer although the call passes (300, -200, 0).
TEST_F(ShowOnScreen, EffectEndsAtTheEffectLayersOrigin) {
  GameObject* fx = nullptr;
  GlobalFunc::ShowEffice("Hit", {300, -200, 0}, [&](GameObject* g) { fx = g; });
  h.Step();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->parent(), GameObject::Find("Canvas/EffectPanel"));
  EXPECT_EQ(fx->transform()->localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(fx->transform()->localRotationZ(), 0.0f);
}

// An inactive layer counts as missing. Three steps give a load time to finish, so a late callback
// would be seen.
TEST_F(ShowOnScreen, EffectWithoutTheLayerDoesNothing) {
  GameObject::Find("Canvas/EffectPanel")->SetActive(false);
  bool called = false;
  GlobalFunc::ShowEffice("Hit", {}, [&](GameObject*) { called = true; });
  h.Step(1.0f / 60, 3);
  EXPECT_FALSE(called);
}

// Both requests come before a panel exists, so looking for an open one wouldn't stop the second;
// it has to be dropped because the first is still pending. Only the first callback sets panel, so
// the non-null check shows which request won.
TEST_F(ShowOnScreen, TwoQuickRequestsOpenOnePanelAndCallBackOnce) {
  int calls = 0;
  GameObject* panel = nullptr;
  GlobalFunc::ShowUIPanel("UIDemoPanel", [&](GameObject* g) {
    ++calls;
    panel = g;
  });
  GlobalFunc::ShowUIPanel("UIDemoPanel", [&](GameObject*) { ++calls; });
  h.Step(1.0f / 60, 3);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "UIDemoPanel");
  GameObject* canvas = GameObject::Find("Canvas");
  int named = 0;
  for (int i = 0; i < canvas->childCount(); ++i) named += canvas->GetChild(i)->name() == "UIDemoPanel";
  EXPECT_EQ(named, 1);
  // It fills the area of its anchors.
  EXPECT_EQ(panel->rectTransform()->offsetMin(), engine::Vec2(0, 0));
  EXPECT_EQ(panel->rectTransform()->offsetMax(), engine::Vec2(0, 0));
  // An open panel of that name: nothing at all, not even a load.
  GlobalFunc::ShowUIPanel("UIDemoPanel", [&](GameObject*) { ++calls; });
  h.Step(1.0f / 60, 2);
  EXPECT_EQ(calls, 1);
}

// The instance keeps the local position stored in the template, (3, 4, 0), where an effect is put
// at the origin.
TEST_F(ShowOnScreen, TemplateUnderAParentKeepsItsPlacementAndIsActive) {
  GameObject* gm = nullptr;
  GameObject* canvas = GameObject::Find("Canvas");
  GlobalFunc::LoadTemplate("Tools/GM", canvas, [&](GameObject* g) { gm = g; });
  h.Step();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->parent(), canvas);
  EXPECT_TRUE(gm->activeSelf());
  EXPECT_EQ(gm->transform()->localPosition(), engine::Vec3(3, 4, 0));
}

// Children are still counted until the frame ends, so code that clears a parent and refills it in
// the same frame finds old and new children side by side.
TEST_F(ShowOnScreen, ClearChildsTakesEffectAtTheEndOfTheFrame) {
  GameObject* top = GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer");
  for (int i = 0; i < 3; ++i) GameObject::Create("c" + std::to_string(i), top);
  GlobalFunc::ClearChilds(top);
  EXPECT_EQ(top->childCount(), 3);
  h.Step();
  EXPECT_EQ(top->childCount(), 0);
}

// A child under TopLayer or OpenPanelMgr is enough to count as an open panel, even one already
// destroyed in this frame. IsEnterGame turns false when MainPanel is switched off.
TEST_F(ShowOnScreen, OpenPanelQueriesFollowTheLayers) {
  EXPECT_TRUE(GlobalFunc::IsNoOpenPanel());
  EXPECT_TRUE(GlobalFunc::IsEnterGame());
  GameObject* page = GameObject::Create("Page", GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer"));
  EXPECT_FALSE(GlobalFunc::IsNoOpenPanel());
  GameObject::Destroy(page);
  EXPECT_FALSE(GlobalFunc::IsNoOpenPanel());  // until the frame ends
  h.Step();
  EXPECT_TRUE(GlobalFunc::IsNoOpenPanel());
  GameObject* pop = GameObject::Create("Pop", GameObject::Find("Canvas/OpenPanelMgr"));
  EXPECT_FALSE(GlobalFunc::IsNoOpenPanel());
  GameObject::Destroy(pop);
  h.Step();
  // After a scene reload the cached layers are found again.
  engine::SceneManager::LoadSceneNow("Scenes/Main.scene");
  h.Step();
  GameObject::Create("Page", GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer"));
  EXPECT_FALSE(GlobalFunc::IsNoOpenPanel());
  GameObject::Find("Canvas/RootPanel/MainPanel")->SetActive(false);
  EXPECT_FALSE(GlobalFunc::IsEnterGame());
}

// Two waits of 0.1 s, one on scaled time and one on unscaled time.
class TwoWaits : public engine::Component {
 public:
  bool scaledDone = false, unscaledDone = false;
  // The waits begin in Start, hence with the first step after AddComponent and not inside it.
  void Start() override {
    StartCoroutine(Scaled());
    StartCoroutine(Unscaled());
  }

 private:
  // Stays suspended while the time scale is 0, because WaitSeconds counts scaled time.
  engine::Routine Scaled() {
    co_await engine::WaitSeconds{0.1f};
    scaledDone = true;
  }
  engine::Routine Unscaled() {
    co_await engine::WaitSecondsRealtime{0.1f};
    unscaledDone = true;
  }
};

// The pause comes before the component is created, so both waits start inside it. Thirty frames of
// 1/60 s bring 0.5 s of unscaled time, well past the 0.1 s wait, while the scaled clock gains 30 *
// 0.
TEST_F(ShowOnScreen, AdvertPauseStopsScaledTime) {
  GlobalFunc::ADSPause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  auto* waits = GameObject::Create("Waits")->AddComponent<TwoWaits>();
  const double scaled0 = engine::Time::time(), unscaled0 = engine::Time::unscaledTime();
  h.Step(1.0f / 60, 30);  // half a second
  // Scaled time stands still while the advert plays; unscaled timers go on.
  EXPECT_EQ(engine::Time::time(), scaled0);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_NEAR(engine::Time::unscaledTime() - unscaled0, 0.5, 1e-3);
  EXPECT_FALSE(waits->scaledDone);
  EXPECT_TRUE(waits->unscaledDone);

  GlobalFunc::ADSResume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Four frames are 0.067 s, short of the 0.1 s wait; the next four bring it to 0.133 s.
  h.Step(1.0f / 60, 4);
  EXPECT_FALSE(waits->scaledDone);  // its 0.1 s start counting only now
  h.Step(1.0f / 60, 4);
  EXPECT_TRUE(waits->scaledDone);
  EXPECT_GT(engine::Time::time(), scaled0);
}

// The answer comes from the function installed here: 1 is below 100, 40020 isn't. Log lines arrive
// at Debug level, where the harness captures them.
TEST_F(ShowOnScreen, QueriesIntoOtherLayersThroughHooks) {
  CoreHooks::IsCurrencyType.Install([](int id) { return id < 100; });
  EXPECT_TRUE(GlobalFunc::IsCurrencyType(1));
  EXPECT_FALSE(GlobalFunc::IsCurrencyType(40020));
  GlobalFunc::Log("a line for the platform log");
  EXPECT_TRUE(h.log().Contains("a line for the platform log", engine::LogLevel::Debug));
}

}  // namespace
