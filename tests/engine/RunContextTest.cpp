// One run context: the Runtime owns the per-run services and makes them current while it
// lives. Outside a run nothing answers in their place, and a second run in the same process
// starts from nothing the first one left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Device.h"
#include "engine/ui/Input.h"
#include "engine/render/BlurService.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/RenderPipeline.h"
#include "engine/assets/SceneManager.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::FixturePath;
using testing_support::Harness;

namespace {

// A label for the failure message, paired with a call that is expected to throw when no Runtime is
// alive.
struct Service {
  const char* name;
  std::function<void()> ask;
};

TEST(RunContext, OutsideARunNoServiceAnswers) {
  // A Runtime left alive by an earlier test in this process would answer the calls below, so the
  // test stops here instead of reporting a failure for one service after another.
  ASSERT_FALSE(Runtime::Exists());
  const std::vector<Service> services = {
      {"runtime", [] { Runtime::Current(); }},
      {"world", [] { World::Current(); }},
      {"asset store", [] { AssetStore::Current(); }},
      {"event system", [] { EventSystem::Current(); }},
      {"settings", [] { Settings::Current().GetString("bootScene"); }},
      // No preferences store that keeps nothing.
      {"preferences", [] { Prefs::Current().SetInt("k", 1); }},
      // No headless renderer nobody asked for.
      {"renderer", [] { Renderer::Current(); }},
      {"audio", [] { AudioSystem::Current(); }},
      {"tweens", [] { TweenManager::Current(); }},
      {"animations", [] { AnimationSystem::Current(); }},
      {"render pipeline", [] { RenderPipelineAsset::Current(); }},
      {"blurred backdrops", [] { BlurService::HasPending(); }},
      {"input", [] { Input::GetKey(KeyCode::G); }},
      {"application events", [] { AppEvents::paused(); }},
      {"immediate-mode GUI", [] { ImmediateGui::drawerCount(); }},
      // Never the player's own data folder by default.
      {"data folder", [] { Device::DataDir(); }},
  };
  for (const Service& s : services) {
    // Reaching ADD_FAILURE means the call returned normally. That failure is not fatal, so the
    // loop goes on and one run of the test names every service that answered. Only NoActiveRun is
    // caught: an exception of another type leaves the loop and fails the test at once.
    try {
      s.ask();
      ADD_FAILURE() << s.name << " answered outside a run";
    } catch (const NoActiveRun& e) {
      EXPECT_NE(std::string(e.what()).find("No run is active"), std::string::npos) << s.name << ": " << e.what();
    }
  }
}

TEST(RunContext, ARunMakesItsOwnServicesCurrent) {
  Harness h;
  Runtime& rt = h.runtime();
  // Addresses are compared, not contents, so a second instance holding equal values would still
  // fail.
  EXPECT_EQ(&Runtime::Current(), &rt);
  EXPECT_EQ(&World::Current(), &rt.world());
  EXPECT_EQ(&AssetStore::Current(), &rt.assets());
  EXPECT_EQ(&EventSystem::Current(), &rt.events());
  EXPECT_EQ(&Settings::Current(), &rt.settings());
  EXPECT_EQ(&Prefs::Current(), &rt.prefs());
  EXPECT_EQ(&AudioSystem::Current(), &rt.audio());
  EXPECT_EQ(&TweenManager::Current(), &rt.tweens());
  EXPECT_EQ(&AnimationSystem::Current(), &rt.animations());
  EXPECT_EQ(&RenderPipelineAsset::Current(), &rt.pipeline());
  EXPECT_EQ(Device::DataDir(), h.dataDir());
  EXPECT_TRUE(Renderer::Current().headless());
}

TEST(RunContext, ASecondRunSeesNothingTheFirstLeft) {
  {
    // The inner scope matters: its closing brace destroys the first Harness, which ends that run
    // before the second one is created.
    Harness first({.assetsDir = FixturePath("engine")});
    ASSERT_TRUE(first.Boot());
    RenderPipelineAsset::Current().renderScale = 0.5f;
    RenderPipelineAsset::Current().msaaSampleCount = 4;
    Input::KeyPressed(KeyCode::G);
    AppEvents::Raise(AppEvent::Pause);
    BlurService::Request("_UIGrabPassCacheRT", {});
    ImmediateGui::AddDrawer([] {});
    Prefs::Current().SetInt("first", 1);
    tween::LocalMoveX(GameObject::Find("Canvas")->transform(), 100, 10);
    first.Step();
    // These two assertions show that the first run really held a scene and a live tween. Without
    // them the empty results expected below could come from a setup that did nothing.
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Boot");
    ASSERT_EQ(TweenManager::Current().ActiveCount(), 1u);
  }
  Harness second;
  // From here on the state changed above is read back in the new run: the scale set to 0.5 is 1.0
  // again and the sample count set to 4 is 1. The second Harness is not booted, so no scene name
  // is expected either.
  EXPECT_EQ(RenderPipelineAsset::Current().renderScale, 1.0f);
  EXPECT_EQ(RenderPipelineAsset::Current().msaaSampleCount, 1);
  EXPECT_FALSE(Input::GetKey(KeyCode::G));
  EXPECT_FALSE(AppEvents::paused());
  EXPECT_FALSE(BlurService::HasPending());
  EXPECT_EQ(BlurService::Published("_UIGrabPassCacheRT"), nullptr);
  EXPECT_EQ(ImmediateGui::drawerCount(), 0u);
  EXPECT_FALSE(Prefs::Current().HasKey("first"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

TEST(RunContext, RunsNestAndTheOuterOneComesBack) {
  Harness outer;
  // Taken while the outer run is the only one, so that it can be compared after the inner run has
  // ended.
  World* outerWorld = &World::Current();
  {
    Harness inner;
    EXPECT_EQ(&World::Current(), &inner.world());
    EXPECT_EQ(&Runtime::Current(), &inner.runtime());
    EXPECT_EQ(Device::DataDir(), inner.dataDir());
  }
  EXPECT_EQ(&World::Current(), outerWorld);
  EXPECT_EQ(&Runtime::Current(), &outer.runtime());
  EXPECT_EQ(Device::DataDir(), outer.dataDir());
}

TEST(RunContext, AWindowRendererIsCurrentWhileTheHostUsesIt) {
  Harness h;
  Renderer* headless = &Renderer::Current();
  HeadlessRenderer window;
  // The runtime is given a plain pointer to a local. The window is declared after the Harness and
  // so is destroyed before it, which is why the renderer is taken back before the test ends.
  h.runtime().UseRenderer(&window);
  EXPECT_EQ(&Renderer::Current(), &window);
  // Null brings back the renderer that was current before, the same object and not a new one.
  h.runtime().UseRenderer(nullptr);
  EXPECT_EQ(&Renderer::Current(), headless);
}

}  // namespace
