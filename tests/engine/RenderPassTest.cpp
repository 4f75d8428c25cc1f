/*
 * Renders cameras through a ScriptableRenderer and checks what its features did, by turning the
 * recorded command buffers into one-line strings and comparing them with written-out pass lists,
 * so that order, sizes, texture names and material passes are all pinned at once. The settings go
 * in before a feature is handed to the renderer, then RenderCamera runs, and then executed() is
 * read. The grab tests also look at BlurService, which is shared between tests and therefore reset
 * by the fixture. The tests that use a software window read back real pixels instead of commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoftwareTarget.h"
#include "engine/platform/Log.h"
#include "engine/render/BlurService.h"
#include "engine/render/DualBlurRenderFeature.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/UIGrabPassFeature.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

constexpr const char* kTarget = ScriptableRenderContext::kCameraTarget;

// One command as "KIND args", the way the table of expected passes reads.
std::string Show(const RenderCommand& c) {
  using K = RenderCommand::Kind;
  // A kind without a case falls through to "?", which no expected list contains, so the comparison
  // fails with a readable difference. A Blit reads for instance as "blit _BlurMipDown0 >
  // _BlurMipDown1 dual-blur#0", the number after # being the material pass.
  switch (c.kind) {
    case K::BeginSample: return "begin " + c.name;
    case K::EndSample: return "end " + c.name;
    case K::GetTemporary:
      return "get " + c.name + " " + std::to_string(c.width) + "x" + std::to_string(c.height) + " depth " +
             std::to_string(c.depthBufferBits) + (c.filter == FilterMode::Bilinear ? " bilinear" : " point");
    case K::Copy: return "copy " + c.source + " > " + c.destination;
    case K::Blit: return "blit " + c.source + " > " + c.destination + " " + c.material + "#" + std::to_string(c.pass);
    case K::Release: return "release " + c.name;
  }
  return "?";
}

// Joins the commands of every executed buffer with this name in execution order, so two cameras
// drawing the same pass give one longer list. A pass that never ran gives an empty list, which the
// tests use as proof that nothing was drawn.
std::vector<std::string> Commands(const ScriptableRenderer& r, const std::string& buffer) {
  std::vector<std::string> out;
  for (const CommandBuffer& b : r.executed())
    if (b.name == buffer)
      for (const RenderCommand& c : b.commands) out.push_back(Show(c));
  return out;
}

// Looks through all buffers whatever their name: the releases are not among the commands of the
// pass's own buffer, so filtering by the pass name would miss them.
std::vector<std::string> Releases(const ScriptableRenderer& r) {
  std::vector<std::string> out;
  for (const CommandBuffer& b : r.executed())
    for (const RenderCommand& c : b.commands)
      if (c.kind == RenderCommand::Kind::Release) out.push_back(c.name);
  return out;
}

// The camera may be null for the dual blur, whose tests never give one. The grab pass has to be
// given a real one, because it tells cameras apart by the component and not just by the name
// passed here.
CameraData Cam(Camera* camera, const std::string& name, int w, int h) {
  CameraData d;
  d.camera = camera;
  d.name = name;
  d.cameraTargetDescriptor = {w, h, 24};
  return d;
}

// The settings are written while the feature is still owned here. Afterwards the renderer owns it,
// and the returned pointer must not be used once r is gone.
DualBlurRenderFeature* AddDualBlur(ScriptableRenderer& r, int loop, int downsample) {
  auto f = std::make_unique<DualBlurRenderFeature>();
  f->m_Setting.m_PassLoop = loop;
  f->m_Setting.m_Downsample = downsample;
  return static_cast<DualBlurRenderFeature*>(r.AddFeature(std::move(f)));
}

// The camera's w x h is first divided by downsample, which gives level 0, and then halved for each
// further level up to loop levels.
struct DualCase {
  int loop, downsample, w, h;
  std::vector<std::string> commands;
};

class DualBlurLevels : public ::testing::TestWithParam<DualCase> {};

TEST_P(DualBlurLevels, DrawsDownThenUpIntoTheCameraTarget) {
  Harness h;
  const DualCase& c = GetParam();
  ScriptableRenderer r;
  AddDualBlur(r, c.loop, c.downsample);
  r.RenderCamera(Cam(nullptr, "Any", c.w, c.h), Renderer::Current());
  EXPECT_EQ(Commands(r, "Dual Blur Pass"), c.commands);
  // Cleanup gives back both textures of every level, down and up.
  std::vector<std::string> released;
  // The order counts as well as the set: for two levels the list is Down0, Up0, Down1, Up1.
  for (int i = 0; i < c.loop; ++i) {
    released.push_back("_BlurMipDown" + std::to_string(i));
    released.push_back("_BlurMipUp" + std::to_string(i));
  }
  EXPECT_EQ(Releases(r), released);
}

// A std::string rather than the bare pointer, because "blit " + kTarget would add two character
// pointers and not compile.
const std::string T = kTarget;
// The way down takes one blit per level. The way up starts at the smallest level and skips the
// full-size Up0, since its last blit goes straight to the camera target: with four levels Down3 >
// Up2 > Up1 > target. A single level still gets one blit up, from Down0 to the target. Every level
// allocates both textures even when its Up is never drawn into. Halves truncate, so 75 becomes 37.
INSTANTIATE_TEST_SUITE_P(
    Levels, DualBlurLevels,
    ::testing::Values(
        DualCase{1, 1, 800, 600,
                 {"begin Dual Blur Pass", "get _BlurMipDown0 800x600 depth 0 bilinear",
                  "get _BlurMipUp0 800x600 depth 0 bilinear", "blit " + T + " > _BlurMipDown0 dual-blur#0",
                  "blit _BlurMipDown0 > " + T + " dual-blur#1", "end Dual Blur Pass"}},
        DualCase{2, 1, 800, 600,
                 {"begin Dual Blur Pass", "get _BlurMipDown0 800x600 depth 0 bilinear",
                  "get _BlurMipUp0 800x600 depth 0 bilinear", "blit " + T + " > _BlurMipDown0 dual-blur#0",
                  "get _BlurMipDown1 400x300 depth 0 bilinear", "get _BlurMipUp1 400x300 depth 0 bilinear",
                  "blit _BlurMipDown0 > _BlurMipDown1 dual-blur#0", "blit _BlurMipDown1 > " + T + " dual-blur#1",
                  "end Dual Blur Pass"}},
        // Four levels of a downsampled target: 1, 1/2, 1/4, 1/8 of 400 x 300 (odd halves
        // truncate), then up into levels 2 and 1 and into the camera image.
        DualCase{4, 2, 800, 600,
                 {"begin Dual Blur Pass", "get _BlurMipDown0 400x300 depth 0 bilinear",
                  "get _BlurMipUp0 400x300 depth 0 bilinear", "blit " + T + " > _BlurMipDown0 dual-blur#0",
                  "get _BlurMipDown1 200x150 depth 0 bilinear", "get _BlurMipUp1 200x150 depth 0 bilinear",
                  "blit _BlurMipDown0 > _BlurMipDown1 dual-blur#0", "get _BlurMipDown2 100x75 depth 0 bilinear",
                  "get _BlurMipUp2 100x75 depth 0 bilinear", "blit _BlurMipDown1 > _BlurMipDown2 dual-blur#0",
                  "get _BlurMipDown3 50x37 depth 0 bilinear", "get _BlurMipUp3 50x37 depth 0 bilinear",
                  "blit _BlurMipDown2 > _BlurMipDown3 dual-blur#0", "blit _BlurMipDown3 > _BlurMipUp2 dual-blur#1",
                  "blit _BlurMipUp2 > _BlurMipUp1 dual-blur#1", "blit _BlurMipUp1 > " + T + " dual-blur#1",
                  "end Dual Blur Pass"}}));

struct BadSetting {
  int loop, downsample;
};
class DualBlurOutOfBounds : public ::testing::TestWithParam<BadSetting> {};

TEST_P(DualBlurOutOfBounds, IsAConfigurationErrorAndDrawsNothing) {
  Harness h;
  LogCapture log;
  ScriptableRenderer r;
  AddDualBlur(r, GetParam().loop, GetParam().downsample);
  r.RenderCamera(Cam(nullptr, "Any", 64, 64), Renderer::Current());
  // The second frame is here for the log count below: with one frame a message repeated each time
  // would go unnoticed.
  r.RenderCamera(Cam(nullptr, "Any", 64, 64), Renderer::Current());
  EXPECT_TRUE(Commands(r, "Dual Blur Pass").empty());
  // No texture was taken, so cleanup must not give any back either.
  EXPECT_TRUE(Releases(r).empty());
  // Said once, not every frame.
  EXPECT_EQ(log.Count("Dual blur: m_PassLoop"), 1u);
  EXPECT_TRUE(log.Contains("the pass draws nothing", LogLevel::Error));
}

// The loop count is tried just below and just above its range of 1 to 16 and with a negative
// value; the downsample, which divides the size, is tried at zero and below.
INSTANTIATE_TEST_SUITE_P(Bounds, DualBlurOutOfBounds,
                         ::testing::Values(BadSetting{0, 1}, BadSetting{17, 1}, BadSetting{-3, 1}, BadSetting{2, 0},
                                           BadSetting{2, -1}));

// 64 reaches 1 at level 6 (64, 32, 16, 8, 4, 2, 1), and one more truncating half would be 0, so
// the sizes have to be held at one pixel from level 7 on.
TEST(DualBlur, BlursTheLevelsAtTheirBoundsAndCleanupNeedsABuffer) {
  Harness h;
  ScriptableRenderer r;
  auto* f = AddDualBlur(r, 16, 1);
  r.RenderCamera(Cam(nullptr, "Any", 64, 64), Renderer::Current());
  auto cmds = Commands(r, "Dual Blur Pass");
  // Sixteen levels end at one pixel rather than at zero.
  EXPECT_NE(std::find(cmds.begin(), cmds.end(), "get _BlurMipDown15 1x1 depth 0 bilinear"), cmds.end());
  // Sixteen levels with a down and an up texture each.
  EXPECT_EQ(Releases(r).size(), 32u);
  EXPECT_EQ(f->m_DualBlurPass->m_Material->GetFloat("_BlurIntensity"), 1.0f);
  EXPECT_THROW(f->m_DualBlurPass->OnCameraCleanup(nullptr), std::invalid_argument);
}

TEST(DualBlur, InTheWindowItSoftensTheCameraImage) {
  Harness h;
  rendertest::SoftwareTarget t(64, 64);
  SdlRenderer& sdl = *t.renderer;
  sdl.BeginFrame(Color::Black());
  sdl.FillRect({0, 0, 32, 64}, Color::White());
  sdl.EndFrame();
  ScriptableRenderer r;
  AddDualBlur(r, 2, 1);
  // The blur works on the finished picture, so the frame is ended first; ReadFrame then sees the
  // result. Columns 31 and 32 are the last white and the first black one.
  r.RenderCamera(Cam(nullptr, "Any", 64, 64), sdl);
  auto frame = sdl.ReadFrame();
  ASSERT_TRUE(frame);
  // The hard edge between the halves is spread; the far ends keep their colours.
  EXPECT_LT(frame->At(31, 32)[0], 250);
  EXPECT_GT(frame->At(32, 32)[0], 5);
  EXPECT_GT(frame->At(2, 32)[0], 200);
  EXPECT_LT(frame->At(61, 32)[0], 50);
}

// Sets up two cameras of which one carries the name the feature looks for, so that each test can
// show both that the right camera is grabbed and that the other is left alone.
class GrabPass : public ::testing::Test {
 protected:
  GrabPass() {
    cameraObj = GameObject::Create("UICamera");
    camera = cameraObj->AddComponent<Camera>();
    otherObj = GameObject::Create("Main Camera");
    other = otherObj->AddComponent<Camera>();
    auto f = std::make_unique<UIGrabPassFeature>();
    f->settings.uiCameraName = "UICamera";
    feature = static_cast<UIGrabPassFeature*>(r.AddFeature(std::move(f)));
    // Records and published textures are static and would otherwise carry over from an earlier
    // test, upsetting the count of records.
    BlurService::Reset();
  }
  // Declared first, so the engine environment exists before the renderer and the objects made in
  // the constructor body, and goes away after the renderer.
  Harness h;
  ScriptableRenderer r;
  GameObject* cameraObj;
  GameObject* otherObj;
  Camera* camera;
  Camera* other;
  UIGrabPassFeature* feature;
};

TEST_F(GrabPass, CopiesThenBlursInBothDirectionsAtItsScaleWithTruncatedSizes) {
  feature->settings.m_PassLoop = 2;
  r.RenderCamera(Cam(camera, "UICamera", 1001, 333), Renderer::Current());
  EXPECT_EQ(UIGrabPassFeature::Instance(), feature);
  const std::string v = "_UIGrabPassVerticalBlurredRT", hz = "_UIGrabPassHorizontalBlurredRT", c = "_UIGrabPassCacheRT";
  // 1001 x 0.3 = 300.3 and 333 x 0.3 = 99.9: whole pixels, cut off.
  EXPECT_EQ(Commands(r, "Setup"), (std::vector<std::string>{"get " + c + " 300x99 depth 0 bilinear",
                                                             "get " + v + " 300x99 depth 0 bilinear",
                                                             "get " + hz + " 300x99 depth 0 bilinear"}));
  // One copy, then one pair of blits plus m_PassLoop more pairs. Each pair goes to the horizontal
  // texture with pass 0 and back to the cache texture with pass 1, so whatever the loop count the
  // result ends in the cache texture, the one that is published.
  EXPECT_EQ(Commands(r, "UI Grab Pass"),
            (std::vector<std::string>{"copy " + T + " > " + v, "blit " + v + " > " + hz + " ui-grab-blur#0",
                                      "blit " + hz + " > " + c + " ui-grab-blur#1", "blit " + c + " > " + hz + " ui-grab-blur#0",
                                      "blit " + hz + " > " + c + " ui-grab-blur#1", "blit " + c + " > " + hz + " ui-grab-blur#0",
                                      "blit " + hz + " > " + c + " ui-grab-blur#1"}));
  EXPECT_EQ(Releases(r), (std::vector<std::string>{c, v, hz}));
  // The temporary of this name has been released by now, yet the published texture is still there
  // for whoever draws with it.
  auto published = BlurService::Published(c);
  ASSERT_TRUE(published);
  EXPECT_EQ(published->width, 300);
  EXPECT_EQ(published->height, 99);
  ASSERT_EQ(BlurService::Records().size(), 1u);
  // 2 x (1 + 2) blits; the copy is not counted as a pass.
  EXPECT_EQ(BlurService::Records()[0].passes, 6);
  EXPECT_TRUE(BlurService::Records()[0].headless);
}

TEST_F(GrabPass, RunsOnlyOnTheInterfaceCameraAndOnlyWhileActive) {
  feature->SetActive(false);
  r.RenderCamera(Cam(camera, "UICamera", 100, 100), Renderer::Current());
  EXPECT_TRUE(r.executed().empty());
  feature->SetActive(true);
  // Another camera first: it is never taken for the interface camera.
  r.RenderCamera(Cam(other, "Main Camera", 100, 100), Renderer::Current());
  EXPECT_TRUE(Commands(r, "UI Grab Pass").empty());
  r.RenderCamera(Cam(camera, "UICamera", 100, 100), Renderer::Current());
  // One copy and six blits, which is the default loop count of 2.
  EXPECT_EQ(Commands(r, "UI Grab Pass").size(), 7u);
  // Drops the seven commands just counted; otherwise the emptiness check below would find them.
  r.ClearExecuted();
  // Once recognised the interface camera is kept; renaming another camera changes nothing.
  otherObj->SetName("UICamera");
  // Both the object and the camera data now carry the interface camera's name, so only the
  // remembered component can keep this camera out.
  r.RenderCamera(Cam(other, "UICamera", 100, 100), Renderer::Current());
  EXPECT_TRUE(Commands(r, "UI Grab Pass").empty());
  EXPECT_EQ(feature->UICamera.get(), camera);
}

TEST_F(GrabPass, TheFrameOfTheRunRendersEveryEnabledCameraThroughThePipeline) {
  Screen::SetSize(200, 100);
  auto& pipeline = RenderPipelineAsset::Current().renderer();
  // Loaded into the pipeline's own renderer, not the fixture's r, because that is the one a frame
  // of the run uses. An entry of unknown type and one that is no object at all are dropped without
  // losing the valid one.
  pipeline.Load(nlohmann::json::parse(
      R"({"features": [{"type": "UIGrabPassFeature", "uiCameraName": "UICamera", "active": true, "m_PassLoop": 0},
                       {"type": "NoSuchFeature"}, 7]})"));
  ASSERT_EQ(pipeline.features().size(), 1u);
  h.Step();
  int grabs = 0;
  for (const CommandBuffer& b : pipeline.executed()) grabs += b.name == "UI Grab Pass";
  EXPECT_EQ(grabs, 1);  // two cameras, one of them the interface camera
  auto published = BlurService::Published("_UIGrabPassCacheRT");
  ASSERT_TRUE(published);
  // 200 x 0.3 and 100 x 0.3: the size comes from the screen, as no camera data is passed by hand.
  EXPECT_EQ(published->width, 60);
  EXPECT_EQ(published->height, 30);
}

TEST(RendererData, UnknownFeaturesAndWrongTypesAreReportedAndLeftOut) {
  Harness h;
  LogCapture log;
  ScriptableRenderer r;
  r.Load(nlohmann::json::parse(R"({"features": [{"type": "Bloom"}, {"type": "DualBlurRenderFeature", "m_PassLoop": "x"}]})"));
  ASSERT_EQ(r.features().size(), 1u);
  auto* d = r.Find<DualBlurRenderFeature>();
  ASSERT_NE(d, nullptr);
  // The value of the wrong type is ignored and the default stays; the feature itself is kept.
  EXPECT_EQ(d->m_Setting.m_PassLoop, 2);
  EXPECT_TRUE(log.Contains("unknown type \"Bloom\"", LogLevel::Error));
  EXPECT_TRUE(log.Contains("\"m_PassLoop\" has the wrong type", LogLevel::Error));
  // Loading replaces the earlier features, and data without a feature list leaves none.
  r.Load(nlohmann::json::array());
  EXPECT_TRUE(r.features().empty());
}

}  // namespace

namespace {
// SDL's software renderer fills large textured triangles past the texture's end; a
// screen-sized picture (the blurred backdrop) is drawn whole and right all the same.
TEST(SoftwareWindow, AScreenSizedPictureDrawsWholeAtEverySize) {
  Harness h;
  // The picture is a third of the window in both directions, so each size stretches it threefold:
  // 21 x 42 onto 64 x 128, up to 360 x 720 onto 1080 x 2160.
  for (int w : {64, 540, 1080}) {
    rendertest::SoftwareTarget t(w, w * 2);
    SdlRenderer& sdl = *t.renderer;
    PixelImage img(w / 3, w * 2 / 3, Color{1, 0, 0, 1});
    for (int y = 0; y < img.height() / 2; ++y)
      for (int x = 0; x < img.width(); ++x) {
        uint8_t* p = img.At(x, y);  // the upper half blue
        p[0] = 0;
        p[2] = 255;
      }
    // Writing through At does not announce itself; Touch marks the pixels as changed.
    img.Touch();
    Vec2 corners[4] = {{0, 0}, {0, (float)w * 2}, {(float)w, (float)w * 2}, {(float)w, 0}};
    sdl.BeginFrame(Color::Black());
    sdl.DrawQuad(&img, corners, {0, 0, 1, 1}, Color{1, 1, 1, 0.5f});
    sdl.EndFrame();
    auto frame = sdl.ReadFrame();
    ASSERT_TRUE(frame) << w;
    // Half-transparent over black: red below, blue above, nothing left unfilled.
    EXPECT_NEAR(frame->At(w / 2, w * 2 - 3)[0], 128, 3) << w;
    EXPECT_NEAR(frame->At(w / 2, 2)[2], 128, 3) << w;
    // The right edge at mid-height is where the two colours meet, so either may show there. Their
    // sum is about 128 in both cases and drops to 0 only if the pixel was left unfilled.
    EXPECT_NEAR(frame->At(w - 1, w)[0] + frame->At(w - 1, w)[2], 128, 3) << w;
  }
}
}  // namespace
