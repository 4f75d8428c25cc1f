/*
 * Checks how the screen's shape and the performance setting turn into canvas scale, camera size
 * and render quality. The pure calculations are called directly with sizes. The components are
 * added to scene objects, and the harness steps a frame, the object is activated or a preset
 * method is called before the engine's state is read back. Screen size, render pipeline and frame
 * rate are shared state, so the order of the settings within a test matters.
 */
#include <gtest/gtest.h>

#include "support/core/BootWorld.h"
#include "core/CameraAutoSize.h"
#include "core/RenderSetup.h"
#include "core/ScreenAdaptive.h"
#include "core/SetCanvasPosYAddin.h"
#include "core/XingnengReset.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace {

using engine::GameObject;

struct FactorCase {
  int width, height;
  float loading, other;
};

TEST(ScreenAdaptiveFactor, FollowsTheAspectTable) {
  const FactorCase cases[] = {
      {1080, 2400, 1, 1},        // portrait phone, r = 2.22
      {1080, 1920, 1, 1.16f},    // r = 1.78
      {1000, 1700, 1, 1.16f},    // r = 1.7
      {1000, 1600, 1, 1.5f},     // r = 1.6
      {1000, 1650, 1, 1.5f},     // r = 1.65 exactly
      {1000, 1500, 1.5f, 1.5f},  // r = 1.5 exactly
      {1536, 2048, 1.6f, 1.6f},  // 4:3 tablet upright, r = 1.33
      {1000, 1340, 1.5f, 1.5f},  // r = 1.34 in single precision lies just above 1.34
      {1000, 1130, 1.95f, 1.95f},
      {1000, 1000, 1.95f, 1.95f},
      {1000, 900, 2.55f, 2.55f},  // r = 0.9 in single precision lies just below 0.9
      {2400, 1080, 2.55f, 2.55f},
      {1000, 1800, 1, 1.16f},     // r = 1.8 in single precision lies just below 1.8
      {1000, 1810, 1, 1},
  };
  // The factor depends on height divided by width. The loading flag changes the result only in the
  // rows above 1.5 and up to 1.8: at r = 1.6 the loading case stays at 1 while the other gets 1.5.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ScreenAdaptive::ScaleFactor(c.width, c.height, true), c.loading) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(ScreenAdaptive::ScaleFactor(c.width, c.height, false), c.other) << c.width << "x" << c.height;
  }
}

class Presets : public ::testing::Test {
 protected:
  // The screen size is shared state, so it is set before each test and put back after it; a test
  // that changes it can't affect the next.
  Presets() { engine::Screen::SetSize(1080, 2400); }
  ~Presets() override { engine::Screen::SetSize(1080, 2400); }
  BootPlatformScope scope;
  testing_support::Harness h;
};

TEST_F(Presets, ScreenAdaptiveScalesTheReferenceResolutionOnce) {
  engine::Screen::SetSize(1536, 2048);
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<ScreenAdaptive>();
  // Three frames are stepped because a component that scaled again on each one would end at 1.6
  // cubed, about 4.1 times the design size.
  h.Step(kFrame, 3);
  EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1080 * 1.6f);
  EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 2400 * 1.6f);
  EXPECT_FLOAT_EQ(PlatformMgr::Instance().UIScale, 1.6f);

  engine::Screen::SetSize(1080, 2400);
  GameObject* phone = GameObject::Create("Canvas2", nullptr, true);
  auto* phoneScaler = phone->AddComponent<engine::CanvasScaler>();
  phone->AddComponent<ScreenAdaptive>();
  h.Step();
  EXPECT_EQ(phoneScaler->referenceResolution, engine::Vec2(1080, 2400));
  EXPECT_FLOAT_EQ(PlatformMgr::Instance().UIScale, 1);
}

TEST_F(Presets, CameraSizeFromTheDesignSize) {
  CameraAutoSize s;
  // In the default mode the width decides: 1080 / 1920 = 0.5625, and 7.5 / (2 * 0.5625) = 6.6667,
  // half the height that shows a width of 7.5.
  EXPECT_NEAR(s.OrthographicSize(1080, 1920), 7.5f / (2 * 0.5625f), 1e-5);
  s.scaleMode = "fixedHeight";
  EXPECT_FLOAT_EQ(s.OrthographicSize(1080, 1920), 8.3f);
  // An unknown mode gives 0, but once isOrthographic is set the same mode gives the fixed size
  // 4.7.
  s.scaleMode = "other";
  EXPECT_FLOAT_EQ(s.OrthographicSize(1080, 1920), 0);
  s.isOrthographic = true;
  EXPECT_FLOAT_EQ(s.OrthographicSize(1080, 1920), 4.7f);

  engine::Screen::SetSize(1080, 1920);
  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  cam->AddComponent<CameraAutoSize>();
  h.Step();
  EXPECT_NEAR(camera->orthographicSize, 6.6667f, 1e-4);
}

TEST_F(Presets, ThePerformanceSettingChoosesTheQualityPreset) {
  auto& pipeline = engine::RenderPipelineAsset::Current();
  GameObject* obj = GameObject::Create("Directional Light");
  // The object stays inactive while the component is added and the hook installed, because the
  // preset is applied on activation. Switching it off and on again makes it read the setting anew.
  obj->SetActive(false);
  auto* light = obj->AddComponent<engine::Light>();
  obj->AddComponent<XingnengReset>();
  GameHooks::GetXingneng.Install([] { return 0; });
  obj->SetActive(true);
  EXPECT_FLOAT_EQ(pipeline.renderScale, 0.85f);
  EXPECT_EQ(pipeline.msaaSampleCount, 2);
  EXPECT_EQ(light->shadows, engine::LightShadows::Hard);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);

  obj->SetActive(false);
  GameHooks::GetXingneng.Install([] { return -1; });
  obj->SetActive(true);
  EXPECT_FLOAT_EQ(pipeline.renderScale, 0.5f);
  EXPECT_EQ(pipeline.msaaSampleCount, 1);
  EXPECT_EQ(light->shadows, engine::LightShadows::None);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);

  // Any other value leaves the last preset in force.
  obj->SetActive(false);
  GameHooks::GetXingneng.Install([] { return 7; });
  obj->SetActive(true);
  EXPECT_FLOAT_EQ(pipeline.renderScale, 0.5f);
  obj->GetComponent<XingnengReset>()->SetSuperQ();
  EXPECT_FLOAT_EQ(pipeline.renderScale, 1.1f);
  EXPECT_EQ(pipeline.msaaSampleCount, 4);
}

TEST_F(Presets, TheFixedPresetsKeepTheFrameRate) {
  // 45 is neither of the rates that XingnengReset sets, 60 and 30, so a preset here that touched
  // the frame rate would show.
  engine::Time::SetTargetFrameRate(45);
  GameObject* obj = GameObject::Create("Quality");
  auto* setup = obj->AddComponent<RenderSetup>();
  auto* light = GameObject::Create("Light")->AddComponent<engine::Light>();
  setup->MainLight = light;
  setup->SetMinQ();
  EXPECT_FLOAT_EQ(engine::RenderPipelineAsset::Current().renderScale, 0.8f);
  EXPECT_EQ(light->shadows, engine::LightShadows::None);
  setup->SetSuperQ();
  EXPECT_FLOAT_EQ(engine::RenderPipelineAsset::Current().renderScale, 2);
  EXPECT_EQ(engine::RenderPipelineAsset::Current().msaaSampleCount, 2);
  EXPECT_EQ(light->shadows, engine::LightShadows::Hard);
  EXPECT_EQ(engine::Time::targetFrameRate(), 45);
}

TEST_F(Presets, DepthFollowsHeight) {
  GameObject* obj = GameObject::Create("Prop");
  // The starting depth of 9 differs from the expected 4, so a component that did nothing would
  // fail. A height of 40 gives depth 4, while x and y stay as they were.
  obj->transform()->SetPosition({3, 40, 9});
  obj->AddComponent<SetCanvasPosYAddin>();
  h.Step();
  EXPECT_EQ(obj->transform()->position(), engine::Vec3(3, 40, 4));
}

}  // namespace
