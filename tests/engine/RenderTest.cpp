/*
 * Draws into an off-screen software target and reads the finished frame back to check the SDL
 * renderer, text, placeholders and blur by their pixels; the headless renderer is checked by what
 * it records instead. A frame runs from BeginFrame through the draws to EndFrame, and only then is
 * it read, saved or grabbed. Screen positions and PixelAt count y from the bottom, while
 * PixelImage::At counts rows from the top. FontLibrary and BlurService are shared by all tests, so
 * those that count blur records reset the service first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/render/BlurService.h"
#include "engine/render/Fonts.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Placeholder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/TextDrawing.h"
#include "engine/render/RenderTexture.h"
#include "SoftwareTarget.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;
using testing_support::TempDir;

using namespace rendertest;

// The target is wider than high and the two boxes sit off-centre, so a flipped y or swapped axes
// would put the colours elsewhere.
TEST(SdlRenderer, DrawsQuadsInScreenSpaceWithTheOriginAtTheLowerLeft) {
  SoftwareTarget t(64, 48);
  SdlRenderer& r = *t.renderer;
  r.BeginFrame(Color::Black());
  r.FillRect({0, 0, 16, 8}, {1, 0, 0, 1});  // lower-left corner
  r.FillRect({40, 30, 10, 10}, {0, 0, 1, 0.5f});
  r.EndFrame();
  auto frame = r.ReadFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 64);
  EXPECT_EQ(frame->height(), 48);
  EXPECT_TRUE(Near(PixelAt(*frame, 2, 2), {255, 0, 0}));
  // Same column as the red box but above its height of 8; with y counted from the top the box
  // would not be at (2, 2) at all.
  EXPECT_TRUE(Near(PixelAt(*frame, 2, 20), {0, 0, 0}));
  // Half-transparent blue over black.
  EXPECT_TRUE(Near(PixelAt(*frame, 45, 35), {0, 0, 128}, 4));
  // One call per box; clearing the background is not counted.
  EXPECT_EQ(r.frameStats().drawCalls, 2);
}

TEST(SdlRenderer, ClipRectangleCutsDrawingAndClearsAgain) {
  SoftwareTarget t(40, 40);
  SdlRenderer& r = *t.renderer;
  r.BeginFrame(Color::Black());
  Rect clip{10, 10, 10, 10};
  r.SetClip(&clip);
  r.FillRect({0, 0, 40, 40}, {0, 1, 0, 1});
  // A null pointer lifts the clip. The white box at 30 lies wholly outside the old clip, so it
  // shows only if that is really gone.
  r.SetClip(nullptr);
  r.FillRect({30, 30, 5, 5}, {1, 1, 1, 1});
  Rect empty{5, 5, 0, 0};
  r.SetClip(&empty);  // an empty clip hides everything, it does not mean "no clip"
  r.FillRect({0, 0, 40, 40}, {1, 0, 0, 1});
  r.EndFrame();
  auto f = r.ReadFrame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(Near(PixelAt(*f, 15, 15), {0, 255, 0}));
  // This point would be red if the empty clip were taken for no clip, and green if the first clip
  // had not cut the fill.
  EXPECT_TRUE(Near(PixelAt(*f, 5, 5), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(*f, 25, 25), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(*f, 32, 32), {255, 255, 255}));
}

TEST(SdlRenderer, TexturedQuadShowsThePictureUprightAndTinted) {
  SoftwareTarget t(20, 20);
  SdlRenderer& r = *t.renderer;
  // 4 x 4 picture: top half red, bottom half blue.
  PixelImage img(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = img.At(x, y);
      // Row 0 is the top row of the picture.
      p[0] = y < 2 ? 255 : 0, p[1] = 0, p[2] = y < 2 ? 0 : 255, p[3] = 255;
    }
  r.BeginFrame(Color::Black());
  // Corners run from the lower left through the upper left and upper right to the lower right.
  // Another order would turn or mirror the picture.
  Vec2 c[4] = {{0, 0}, {0, 20}, {20, 20}, {20, 0}};
  r.DrawQuad(&img, c, {0, 0, 1, 1}, Color::White());
  r.EndFrame();
  auto f = r.ReadFrame();
  EXPECT_GT(PixelAt(*f, 10, 18).r, 200);  // top is red
  EXPECT_GT(PixelAt(*f, 10, 1).b, 200);   // bottom is blue
  // The same picture is uploaded once however often it is drawn.
  r.BeginFrame(Color::Black());
  r.DrawQuad(&img, c, {0, 0, 1, 1}, {0, 1, 0, 1});  // green tint keeps only green: black
  r.EndFrame();
  // Uploads are counted per frame: the first frame needed one, this one reuses the texture
  // although the tint differs.
  EXPECT_EQ(r.frameStats().uploads, 0);
  EXPECT_EQ(r.cachedTextures(), 1u);
  // The tint multiplies each channel, so red times a tint without red is 0.
  EXPECT_TRUE(Near(PixelAt(*r.ReadFrame(), 10, 10), {0, 0, 0}));
}

TEST(SdlRenderer, UnusedPicturesAreReleasedAfterAWhile) {
  SoftwareTarget t(8, 8);
  SdlRenderer& r = *t.renderer;
  PixelImage img(1, 1, Color::White());
  r.BeginFrame(Color::Black());
  r.FillRect({0, 0, 1, 1}, Color::White());
  Vec2 c[4] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
  r.DrawQuad(&img, c, {0, 0, 1, 1}, Color::White());
  r.EndFrame();
  // The plain fill takes no place in the cache; only the picture does.
  EXPECT_EQ(r.cachedTextures(), 1u);
  // Runs kTextureIdleFrames + 2 times, just past the limit. Empty frames count as well, so a
  // picture ages even while nothing is drawn.
  for (int i = 0; i <= SdlRenderer::kTextureIdleFrames + 1; ++i) {
    r.BeginFrame(Color::Black());
    r.EndFrame();
  }
  EXPECT_EQ(r.cachedTextures(), 0u);
}

TEST(Screenshot, WritesThePngOfTheFinishedFrame) {
  TempDir dir;
  SoftwareTarget t(30, 20);
  SdlRenderer& r = *t.renderer;
  r.BeginFrame({0.2f, 0.4f, 0.6f, 1});
  // Only the upper half is yellow, so a file written upside down would swap the two colours
  // checked below. The background 0.2, 0.4, 0.6 becomes 51, 102, 153.
  r.FillRect({0, 10, 30, 10}, {1, 1, 0, 1});
  r.EndFrame();
  std::string file = (dir.path() / "shot.png").string();
  ASSERT_TRUE(r.SaveScreenshot(file));
  auto back = PixelImage::Load(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 30);
  EXPECT_EQ(back->height(), 20);
  EXPECT_TRUE(Near(PixelAt(*back, 5, 15), {255, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(*back, 5, 5), {51, 102, 153}));
  // Headless there is no frame: a clear failure, no file.
  HeadlessRenderer h;
  LogCapture log;
  EXPECT_FALSE(h.SaveScreenshot((dir.path() / "none.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.png"));
  EXPECT_TRUE(log.Contains("Screenshot", LogLevel::Error));
}

TEST(Fonts, FindsTheCjkFontAndAnOverrideSettingWins) {
  // Located before any override is in force, as the default that the later results are compared
  // with.
  FontLocation loc = FontLibrary::Locate();
  ASSERT_FALSE(loc.file.empty()) << "fonts-wqy-microhei is not installed";
  EXPECT_NE(loc.file.find("wqy-microhei"), std::string::npos);

  TempDir dir;
  auto copy = dir.path() / "other.ttc";
  // The override must be a usable font under another path, so that the path alone tells which one
  // was chosen.
  std::filesystem::copy_file(loc.file, copy);
  Settings s;
  s.MergeJson({{"render", {{"font", copy.string()}}}});
  // Makes s the current settings until the end of the test; currentBad below is put on top of it.
  CurrentScope<Settings> current(s);
  EXPECT_EQ(FontLibrary::Locate().file, copy.string());
  // A setting that names no file is reported and the default is used.
  Settings bad;
  bad.MergeJson({{"render", {{"font", (dir.path() / "missing.ttf").string()}}}});
  CurrentScope<Settings> currentBad(bad);
  LogCapture log;
  // Falls back to the default font, not to the override of the outer settings, which is still in
  // scope but no longer current.
  EXPECT_EQ(FontLibrary::Locate().file, loc.file);
  EXPECT_TRUE(log.Contains("render.font", LogLevel::Warning));
}

TEST(Fonts, MeasuresAndRendersChineseAndLatinRuns) {
  auto& fonts = FontLibrary::Instance();
  ASSERT_TRUE(fonts.available());
  // A CJK character is about one em wide; Latin letters are narrower.
  int han = fonts.Advance(U'武', 40);
  // One em at size 40, give or take a tenth.
  EXPECT_GE(han, 36);
  EXPECT_LE(han, 44);
  EXPECT_LT(fonts.Advance(U'i', 40), han);
  // Widths add up character by character, with nothing between the two.
  EXPECT_EQ(fonts.MeasureWidth("武侠", 40), 2 * han);
  EXPECT_EQ(fonts.MeasureWidth("", 40), 0);
  EXPECT_GT(fonts.LineHeight(40), 40);

  auto run = fonts.RenderRun("武侠 Idle", 24);
  ASSERT_TRUE(run);
  // The picture is exactly as large as the measuring functions say, so layout can rely on them
  // without rendering.
  EXPECT_EQ(run->width(), fonts.MeasureWidth("武侠 Idle", 24));
  EXPECT_EQ(run->height(), fonts.LineHeight(24));
  // Counts pixels that are more than half opaque, since a picture of the right size could still be
  // blank.
  int covered = 0;
  for (int y = 0; y < run->height(); ++y)
    for (int x = 0; x < run->width(); ++x) covered += run->At(x, y)[3] > 128;
  EXPECT_GT(covered, 100);
  // Cached: the same run is the same picture until it goes unused.
  EXPECT_EQ(fonts.RenderRun("武侠 Idle", 24).get(), run.get());
  // The size belongs to the cache key along with the text.
  EXPECT_NE(fonts.RenderRun("武侠 Idle", 25).get(), run.get());
  // Empty text gives a null pointer, not a picture of width 0, so a caller has to check before
  // using it.
  EXPECT_EQ(fonts.RenderRun("", 24), nullptr);
}

TEST(Fonts, RunCacheForgetsIdleRuns) {
  auto& fonts = FontLibrary::Instance();
  ASSERT_TRUE(fonts.available());
  // Ids are kept rather than pointers: a new picture may be placed at the address of a freed one
  // and would then look like the old.
  uint64_t used = fonts.RenderRun("常用", 20)->id();
  uint64_t once = fonts.RenderRun("一次", 20)->id();
  for (int i = 0; i < FontLibrary::kIdleFrames + 2; ++i) {
    // Asking for the run again renews it in every frame, while the other run is never asked for
    // and ages with each EndFrame.
    fonts.RenderRun("常用", 20);
    fonts.EndFrame();
  }
  EXPECT_EQ(fonts.RenderRun("常用", 20)->id(), used);
  EXPECT_NE(fonts.RenderRun("一次", 20)->id(), once);  // rendered anew
}

TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes) {
  // Sequences of one, two, three and four bytes, then a byte that can never occur in UTF-8, then a
  // three-byte sequence cut short at the end. Each broken byte gives its own U+FFFD, so the cut
  // sequence gives two. Every call has to move i forward, or the loop below would not end.
  std::string s = "a\xC3\xA9\xE6\xAD\xA6\xF0\x9F\x98\x80\xFF\xE6\xAD";
  size_t i = 0;
  std::vector<uint32_t> cps;
  while (i < s.size()) cps.push_back(NextCodepoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x6B66, 0x1F600, 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(TextDrawing, ChineseAndLatinTextInk) {
  SoftwareTarget t(200, 60);
  SdlRenderer& r = *t.renderer;
  r.BeginFrame(Color::Black());
  // The two vectors are the directions of the line and of its height, and the last pair centres
  // the text on the given point.
  DrawTextLine(r, "武侠放置", 24, {50, 30}, {1, 0}, {0, 1}, Color::White(), {0.5f, 0.5f});
  DrawTextLine(r, "Wuxia", 24, {150, 30}, {1, 0}, {0, 1}, {1, 0, 0, 1}, {0.5f, 0.5f});
  r.EndFrame();
  auto f = r.ReadFrame();
  EXPECT_GT(CountInk(*f, {0, 0, 100, 60}, {0, 0, 0}), 150);
  EXPECT_GT(CountInk(*f, {100, 0, 100, 60}, {0, 0, 0}), 80);
  // Cut off at the given width.
  r.BeginFrame(Color::Black());
  DrawTextLine(r, "武侠放置武侠放置", 24, {0, 30}, {1, 0}, {0, 1}, Color::White(), {0, 0.5f}, 50);
  r.EndFrame();
  f = r.ReadFrame();
  // Eight characters of size 24 would run to roughly 190 pixels, so without the limit there would
  // be plenty of ink to the right of 50. The check there starts at 52 to leave the edge a little
  // room.
  EXPECT_GT(CountInk(*f, {0, 0, 50, 60}, {0, 0, 0}), 50);
  EXPECT_EQ(CountInk(*f, {52, 0, 148, 60}, {0, 0, 0}), 0);
}

TEST(Placeholder, LabelIsTheLastPartOfTheName) {
  struct Case {
    const char* name;
    const char* label;
  } cases[] = {
      {"Atlas/ui_common.spriteatlas[rank1].sprite", "rank1"},
      {"Textures/Bg/main_bg.png", "main_bg"},
      {"icon_sword", "icon_sword"},
      {"Sprites/hero.v2.png", "hero"},
      {"Atlas/x.spriteatlas[].sprite", "x"},
      {"", ""},
  };
  // A name in brackets wins over the file name; empty brackets count as none. Otherwise the label
  // is what stands between the last slash and the first dot after it, so "hero.v2.png" gives
  // "hero" and not "hero.v2".
  for (auto& c : cases) EXPECT_EQ(Placeholder::Label(c.name), c.label) << c.name;
}

TEST(Placeholder, ColourFollowsTheNameAndDiffersBetweenNames) {
  EXPECT_EQ(Placeholder::ColorFor("Atlas/a.spriteatlas[x].sprite"), Placeholder::ColorFor("Atlas/a.spriteatlas[x].sprite"));
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) seen.insert(Placeholder::ColorFor("icon_" + std::to_string(i)).ToHex());
  // Different names may fall on the same colour now and then, so up to two repeats among twenty
  // are accepted.
  EXPECT_GE(seen.size(), 18u);
  Color c = Placeholder::ColorFor("anything");
  EXPECT_EQ(c.a, 1.0f);
  // The usual weighting of the channels by perceived brightness: no name may give a box that is
  // nearly black or nearly white.
  float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  EXPECT_GT(lum, 0.2f);
  EXPECT_LT(lum, 0.9f);
}

TEST(Placeholder, DrawsARoundedBoxWithItsLabel) {
  SoftwareTarget t(120, 80);
  SdlRenderer& r = *t.renderer;
  const std::string name = "Atlas/ui_common.spriteatlas[anniu].sprite";
  r.BeginFrame(Color::Black());
  Vec2 c[4] = {{10, 10}, {10, 70}, {110, 70}, {110, 10}};
  Placeholder::Draw(r, c, name);
  r.EndFrame();
  auto f = r.ReadFrame();
  Color want = Placeholder::ColorFor(name);
  // The box is filled with the name's colour darkened to 0.92 of its value.
  Rgb fill{static_cast<int>(want.r * 0.92f * 255), static_cast<int>(want.g * 0.92f * 255),
           static_cast<int>(want.b * 0.92f * 255)};
  EXPECT_TRUE(Near(PixelAt(*f, 20, 20), fill, 6));
  // Rounded: the very corner stays background.
  EXPECT_TRUE(Near(PixelAt(*f, 10, 10), {0, 0, 0}, 6));
  // The label's ink sits in the middle band.
  int ink = 0;
  // A band around the middle of the box, y 30 to 49 about the centre at 40. A pixel counts as ink
  // only if it is well away from the fill, so slight rounding does not.
  for (int x = 20; x < 100; ++x)
    for (int y = 30; y < 50; ++y) ink += !Near(PixelAt(*f, x, y), fill, 30);
  EXPECT_GT(ink, 20);
}

TEST(Blur, PassesSoftenAnEdgeAndKeepFlatAreas) {
  PixelImage img(40, 10, Color::Black());
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < 40; ++x) {
      uint8_t* p = img.At(x, y);
      p[0] = p[1] = p[2] = 255;
    }
  // The blur changes pixels in place and must give the picture a new id, since a renderer that
  // knows it by the old one would go on showing the sharp version.
  uint64_t before = img.id();
  BlurService::Blur(img, 1);
  EXPECT_NE(img.id(), before);
  EXPECT_EQ(img.At(2, 5)[0], 0);     // far from the edge: unchanged
  EXPECT_EQ(img.At(37, 5)[0], 255);
  EXPECT_GT(img.At(19, 5)[0], 40);   // the edge is spread
  EXPECT_LT(img.At(20, 5)[0], 230);
  // Three pixels from the edge, which lies between columns 19 and 20, so it brightens only as the
  // spread grows. The second blur works on the result of the first.
  int oneStep = img.At(17, 5)[0];
  BlurService::Blur(img, 2);
  EXPECT_GT(img.At(17, 5)[0], oneStep);  // more passes spread further
}

TEST(Blur, WindowGrabIsThreeTenthsOfTheFrameBlurredAndPublished) {
  testing_support::Harness h;
  SoftwareTarget t(100, 200);
  SdlRenderer& r = *t.renderer;
  BlurService::Reset();
  r.BeginFrame(Color::Black());
  r.FillRect({0, 0, 50, 200}, Color::White());
  r.EndFrame();
  std::shared_ptr<RenderTexture> texture;
  // The request only queues; the answer comes from ServeFrame, which needs a finished frame to
  // read. Empty options stand for scale 0.3 and two extra pairs.
  BlurService::Request("_UIGrabPassCacheRT", {}, [&](std::shared_ptr<RenderTexture> p) { texture = p; });
  EXPECT_TRUE(BlurService::HasPending());
  BlurService::ServeFrame(r);
  EXPECT_FALSE(BlurService::HasPending());
  ASSERT_TRUE(texture);
  // The callback and the published name give the same texture object, not two copies.
  EXPECT_EQ(texture, BlurService::Published("_UIGrabPassCacheRT"));
  EXPECT_EQ(texture->width, 30);
  EXPECT_EQ(texture->height, 60);
  std::shared_ptr<PixelImage> answered = texture->pixels;
  EXPECT_EQ(answered->height(), 60);
  ASSERT_EQ(BlurService::Records().size(), 1u);
  const BlurRecord& rec = BlurService::Records()[0];
  EXPECT_EQ(rec.passes, 6);  // one pair, then two more
  EXPECT_EQ(rec.frameWidth, 100);
  EXPECT_FALSE(rec.headless);
  // Left half white, right half black, blurred across the middle.
  EXPECT_GT(answered->At(2, 30)[0], 250);
  EXPECT_LT(answered->At(27, 30)[0], 5);
  // The edge at 50 of 100 falls at 15 of 30, so columns 14 and 15 are the last white and the first
  // black one before the blur.
  EXPECT_GT(answered->At(15, 30)[0], 20);
  EXPECT_LT(answered->At(14, 30)[0], 235);
}

TEST(Blur, HeadlessRecordsPassesAndSizesAndPublishesAPictureOfThatSize) {
  Harness h;
  BlurService::Reset();
  Screen::SetSize(1080, 2400);
  int answers = 0;
  BlurService::Request("_UIGrabPassCacheRT", {0.3f, 2}, [&](std::shared_ptr<RenderTexture>) { ++answers; });
  // No callback is given here; the result can still be fetched by name.
  BlurService::Request("other", {0.5f, 0});
  EXPECT_EQ(answers, 0);  // served once the frame is drawn
  h.Step();
  EXPECT_EQ(answers, 1);
  ASSERT_EQ(BlurService::Records().size(), 2u);
  auto& a = BlurService::Records()[0];
  // 1080 x 0.3 and 2400 x 0.3; the passes are again 2 x (1 + 2).
  EXPECT_EQ(a.width, 324);
  EXPECT_EQ(a.height, 720);
  EXPECT_EQ(a.passes, 6);
  EXPECT_TRUE(a.headless);
  auto& b = BlurService::Records()[1];
  EXPECT_EQ(b.width, 540);
  // With no extra loops the first pair still runs.
  EXPECT_EQ(b.passes, 2);
  EXPECT_EQ(BlurService::Published("_UIGrabPassCacheRT")->width, 324);
  // A bad scale is reported and the default used.
  LogCapture log;
  // A scale of 0 would give a picture without pixels. The default of 0.3 takes its place, hence
  // 324 again.
  BlurService::Request("bad", {0, 1});
  h.Step();
  EXPECT_EQ(BlurService::Records().back().width, 324);
  EXPECT_TRUE(log.Contains("Blur scale", LogLevel::Warning));
  // Clears the shared records and textures for the tests that follow.
  BlurService::Reset();
}

TEST(HeadlessRenderer, RecordsDrawsWithTheirClip) {
  HeadlessRenderer h;
  h.BeginFrame(Color::Black());
  PixelImage img(4, 2);
  Rect clip{0, 0, 10, 10};
  h.SetClip(&clip);
  Vec2 c[4] = {{1, 1}, {1, 5}, {9, 5}, {9, 1}};
  h.DrawQuad(&img, c, {0, 0, 1, 1}, Color::White());
  h.SetClip(nullptr);
  h.FillRect({0, 0, 3, 3}, Color::Black());
  ASSERT_EQ(h.draws().size(), 2u);
  EXPECT_EQ(h.draws()[0].imageId, img.id());
  EXPECT_EQ(h.draws()[0].imageWidth, 4);
  ASSERT_TRUE(h.draws()[0].clip);
  // Worked out from the four corners: the smallest x and y are 1 and 1, the extent is 9 - 1 by 5 -
  // 1.
  EXPECT_EQ(h.draws()[0].Bounds(), (Rect{1, 1, 8, 4}));
  EXPECT_FALSE(h.draws()[1].clip);
  // Two for each quad, a plain fill included.
  EXPECT_EQ(h.frameStats().triangles, 4);
  // The record covers one frame; starting the next empties it, so draws() has to be read before.
  h.BeginFrame(Color::Black());
  EXPECT_TRUE(h.draws().empty());
}

TEST(PixelImage, ResizeAveragesAreasAndDecodeRejectsJunk) {
  PixelImage img(4, 2, Color::Black());
  // Only the red channel of the two left columns is set.
  for (int y = 0; y < 2; ++y) img.At(0, y)[0] = 255, img.At(1, y)[0] = 255;
  // Each new column averages two old ones, both of one colour, so the edge stays sharp here.
  auto half = img.Resized(2, 1);
  EXPECT_EQ(half->At(0, 0)[0], 255);
  EXPECT_EQ(half->At(1, 0)[0], 0);
  auto odd = img.Resized(3, 1);
  EXPECT_NEAR(odd->At(1, 0)[0], 128, 1);  // covers x 1.33 to 2.67: half of it white
  const char junk[] = "not a picture";
  EXPECT_EQ(PixelImage::Decode(junk, sizeof junk), nullptr);
  EXPECT_EQ(PixelImage::Load("/nonexistent/file.png"), nullptr);
}

TEST(SdlRenderer, AFrameLikeTheLastIsNeitherDrawnNorShownAgain) {
  SoftwareTarget t(40, 40);
  SdlRenderer& r = *t.renderer;
  PixelImage img(2, 2, Color::White());
  Vec2 quad[4] = {{20, 0}, {20, 20}, {40, 20}, {40, 0}};
  // Draws the same two shapes every time, so a frame differs from the last only by what the caller
  // changes. The clip applies to the fill alone and is lifted before the picture.
  auto frame = [&](Color fill, const Rect* clip = nullptr) {
    r.BeginFrame(Color::Black());
    r.SetClip(clip);
    r.FillRect({0, 0, 20, 20}, fill);
    r.SetClip(nullptr);
    r.DrawQuad(&img, quad, {0, 0, 1, 1}, Color::White());
    r.EndFrame();
    r.Present();
  };
  frame({1, 0, 0, 1});
  EXPECT_EQ(r.framesRasterised(), 1);
  EXPECT_EQ(r.framesPresented(), 1);
  // Nothing changed, so both counters stand still, and the frame can still be read back from the
  // earlier drawing.
  frame({1, 0, 0, 1});
  EXPECT_EQ(r.framesRasterised(), 1);
  EXPECT_EQ(r.framesPresented(), 1);
  EXPECT_TRUE(Near(PixelAt(*r.ReadFrame(), 5, 5), {255, 0, 0}));

  // Each kind of change draws the frame anew: a colour, a clip, the picture's pixels.
  frame({0, 1, 0, 1});
  EXPECT_EQ(r.framesRasterised(), 2);
  EXPECT_EQ(r.framesPresented(), 2);
  EXPECT_TRUE(Near(PixelAt(*r.ReadFrame(), 5, 5), {0, 255, 0}));
  Rect clip{0, 0, 10, 10};
  frame({0, 1, 0, 1}, &clip);
  EXPECT_EQ(r.framesRasterised(), 3);
  EXPECT_TRUE(Near(PixelAt(*r.ReadFrame(), 15, 15), {0, 0, 0}));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) img.At(x, y)[1] = 0;  // white to magenta
  // The draw calls are the same as before, so only the mark left by Touch shows that the pixels
  // differ; without it the frame would be skipped.
  img.Touch();
  frame({0, 1, 0, 1}, &clip);
  EXPECT_EQ(r.framesRasterised(), 4);
  EXPECT_TRUE(Near(PixelAt(*r.ReadFrame(), 30, 10), {255, 0, 255}));

  // A window that lost its picture is shown again; lost render targets draw it again too.
  r.Invalidate();
  // Shown again from the drawing that still exists, so only the presented count goes up.
  frame({0, 1, 0, 1}, &clip);
  EXPECT_EQ(r.framesRasterised(), 4);
  EXPECT_EQ(r.framesPresented(), 5);
  r.Invalidate(true);
  frame({0, 1, 0, 1}, &clip);
  EXPECT_EQ(r.framesRasterised(), 5);
  EXPECT_EQ(r.framesPresented(), 6);

  // A visible overlay is shown with every frame; once it closes, one frame clears it.
  bool visible = true;
  int drawn = 0;
  // Both functions refer to the local variables, which therefore have to outlive every frame drawn
  // with this overlay.
  r.SetOverlay({[&] { return visible; }, [&] { ++drawn; }});
  frame({0, 1, 0, 1}, &clip);
  frame({0, 1, 0, 1}, &clip);
  EXPECT_EQ(r.framesPresented(), 8);
  EXPECT_EQ(drawn, 2);
  visible = false;
  // The first frame after closing is presented once more to wipe the overlay off the window; the
  // second is skipped again.
  frame({0, 1, 0, 1}, &clip);
  frame({0, 1, 0, 1}, &clip);
  EXPECT_EQ(r.framesPresented(), 9);
  EXPECT_EQ(drawn, 2);
  // The overlay never caused the frame beneath it to be drawn anew: the count is still that from
  // before it was set.
  EXPECT_EQ(r.framesRasterised(), 5);
}
