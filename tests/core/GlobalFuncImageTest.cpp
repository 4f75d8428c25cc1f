/*
 * Checks how GlobalFunc fills an Image from a texture asset, an atlas sprite or an HTTP download.
 * A test starts a load, steps the harness until it can finish, then looks at the sprite, the size
 * of the rectangle and whether the callback ran. AAManager's cache is shared between tests, so
 * ImageLoads resets it before and after: a warm cache would answer inside the call and upset the
 * order checked here.
 */
#include <gtest/gtest.h>

#include "support/core/PlatformWorld.h"
#include "core/AAManager.h"
#include "core/GlobalFunc.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "support/LoopbackServer.h"

namespace {

using engine::GameObject;
using engine::Image;

class ImageLoads : public ::testing::Test {
 protected:
  ImageLoads() : h(Options()) {
    AAManager::ResetInstance();
    canvas = GameObject::Create("Canvas", nullptr, true);
    img = GameObject::Create("Icon", canvas, true)->AddComponent<Image>();
    // The start size of 100 x 100 has another aspect than the fixture pictures, so a resize to the
    // native size can't go unnoticed.
    img->rectTransform()->sizeDelta = {100, 100};
  }
  ~ImageLoads() override { AAManager::ResetInstance(); }
  // Static, since the initialiser list calls it while the fixture is still being built.
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.assetsDir = testing_support::FixturePath("platform");
    return o;
  }
  // Native size is the sprite's rectangle in pixels divided by the image's pixels per unit: 4 x 2
  // pixels at 2 per unit would give 2 x 1. The ratio is read from the image, so the tests don't
  // depend on its value.
  engine::Vec2 NativeOf(const Image& i) {
    auto& s = i.activeSprite();
    return {s->rect.width / i.pixelsPerUnit(), s->rect.height / i.pixelsPerUnit()};
  }
  // Declared before h, so it is built first and destroyed last: the fake platform covers the whole
  // life of the engine world.
  FakePlatformScope platform;
  testing_support::Harness h;
  GameObject* canvas = nullptr;
  Image* img = nullptr;
};

// The first load answers on the next step, not inside the call. The last argument asks for the
// native size; with false the second image keeps its 100 x 100. That second call also shows that a
// null callback is accepted.
TEST_F(ImageLoads, TextureBecomesAWholePictureSprite) {
  int done = 0;
  GlobalFunc::LoadTextureToImage("Icon/10001.png", img, [&] { ++done; }, true);
  EXPECT_EQ(done, 0);
  h.Step();
  ASSERT_EQ(done, 1);
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->rect, engine::Rect(0, 0, 4, 2));
  EXPECT_EQ(img->sprite->pivot, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(img->rectTransform()->sizeDelta, NativeOf(*img));

  Image* other = GameObject::Create("Other", canvas, true)->AddComponent<Image>();
  other->rectTransform()->sizeDelta = {100, 100};
  GlobalFunc::LoadTextureToImage("Icon/10001.png", other, nullptr, false);  // cached: at once
  ASSERT_TRUE(other->sprite);
  EXPECT_EQ(other->rectTransform()->sizeDelta, engine::Vec2(100, 100));
}

// The image goes while its load is pending, and the callback is dropped with it, so code that
// would use the image doesn't run. Three steps leave the load time to finish.
TEST_F(ImageLoads, ImageGoneBeforeThePictureArrives) {
  bool done = false;
  GlobalFunc::LoadTextureToImage("Icon/10001.png", img, [&] { done = true; }, true);
  GameObject::Destroy(img->gameObject());
  h.Step(1.0f / 60, 3);
  EXPECT_FALSE(done);
}

// The flag works the other way round than in LoadTextureToImage: false resizes to the native size,
// true keeps the size the image had. The second load finds the atlas cached, so done is 2 without
// another step.
TEST_F(ImageLoads, AtlasSpriteAtItsNativeSizeUnlessAsked) {
  int done = 0;
  GlobalFunc::LoadSpriteToImage("Atlas/ui_common.spriteatlas[anniu-hui].sprite", img, [&] { ++done; }, false);
  h.Step();
  ASSERT_EQ(done, 1);
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->rect, engine::Rect(0, 0, 8, 6));
  EXPECT_EQ(img->rectTransform()->sizeDelta, NativeOf(*img));

  Image* keep = GameObject::Create("Keep", canvas, true)->AddComponent<Image>();
  keep->rectTransform()->sizeDelta = {50, 50};
  GlobalFunc::LoadSpriteToImage("Atlas/ui_common.spriteatlas[anniu-hui].sprite", keep, [&] { ++done; }, true);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(keep->rectTransform()->sizeDelta, engine::Vec2(50, 50));
}

// The extension is matched without regard to case, and the refusal comes before any load: an error
// is logged, the callback doesn't run and no handle enters the cache.
TEST_F(ImageLoads, PngPathsAreRefusedForSprites) {
  for (const char* path : {"Icon/10001.png", "Icon/10001.PNG", "Icon/10001.Png"}) {
    bool done = false;
    // A fresh capture for each path, so that the error of an earlier path can't satisfy the check
    // of a later one.
    engine::LogCapture log;
    GlobalFunc::LoadSpriteToImage(path, img, [&] { done = true; }, false);
    h.Step(1.0f / 60, 2);
    EXPECT_FALSE(done) << path;
    EXPECT_TRUE(log.Contains("LoadSpriteToImage：No SuperPng", engine::LogLevel::Error)) << path;
  }
  EXPECT_FALSE(img->sprite);
  EXPECT_TRUE(AAManager::Instance()._handelCacheDic.empty());
}

// The result is relative to the rectangle: (130, 70) - (100, 50) = (30, 20). A null rectangle
// gives the origin.
TEST_F(ImageLoads, WorldPositionAsAPointOfTheRectangle) {
  // Without a camera the canvas is a screen overlay: world units are screen pixels.
  GameObject* box = GameObject::Create("Box", canvas, true);
  box->transform()->SetPosition({100, 50, 0});
  engine::Vec2 p = GlobalFunc::UGUIToLocalPos({130, 70, 0}, box->rectTransform());
  EXPECT_FLOAT_EQ(p.x, 30);
  EXPECT_FLOAT_EQ(p.y, 20);
  EXPECT_EQ(GlobalFunc::UGUIToLocalPos({1, 2, 0}, nullptr), engine::Vec2(0, 0));
}

class Downloads : public PlatformWorld {
 protected:
  Downloads() {
    server.server().Get("/avatar.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(*engine::ReadFile(testing_support::FixturePath("platform/AddressResources/Texture/Icon/10001.png"), engine::FileKind::Asset),
                    "image/png");
    });
    server.Start();
    img = GameObject::Create("Avatar", nullptr, true)->AddComponent<Image>();
  }
  // As a member of the derived class, the server is destroyed before the engine world in the base.
  testing_support::LoopbackServer server;
  Image* img = nullptr;
};

TEST_F(Downloads, PictureArrivesAtItsNativeSize) {
  bool done = false;
  GlobalFunc::DownloadToImage(server.Url("/avatar.png"), img, [&] { done = true; });
  // Network time isn't tied to frames, so this waits for the callback instead of stepping a fixed
  // number of times.
  ASSERT_TRUE(h.StepUntil([&] { return done; }));
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->rect, engine::Rect(0, 0, 4, 2));
  EXPECT_EQ(img->rectTransform()->sizeDelta,
            engine::Vec2(4 / img->pixelsPerUnit(), 2 / img->pixelsPerUnit()));
}

// No route matches this address, so the server answers 404. With no callback to mark the end, the
// test waits until no request is in flight, then steps three more frames so that a late answer
// would still be caught.
TEST_F(Downloads, FailedDownloadCallsNothing) {
  bool done = false;
  GlobalFunc::DownloadToImage(server.Url("/missing.png"), img, [&] { done = true; });
  h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; });
  h.Step(0.02f, 3);
  EXPECT_FALSE(done);
  EXPECT_FALSE(img->sprite);
}

}  // namespace
