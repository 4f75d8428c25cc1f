// The shipped digit pictures: the strip both number renderers draw from and the inline
// sprites the text toolkit shows for the number font's tags.
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalFunc.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/PixelImage.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

TEST(DigitContent, TheStripHoldsTwelveWhiteGlyphsOnTransparent) {
  testing_support::Harness h;
  auto strip = engine::AssetStore::Current().LoadSync<engine::Texture>("AddressResources/Texture/Number/number_strip.png");
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->width % 12, 0);
  // A cell is 0.6 times as wide as it is tall, as the batch draws its glyphs.
  EXPECT_NEAR(static_cast<float>(strip->width) / 12 / static_cast<float>(strip->height), 0.6f, 0.01f);
  auto px = engine::TextureCache::Instance().PixelsOf(strip);
  ASSERT_TRUE(px);
  int cell = px->width() / 12;
  for (int g = 0; g < 12; ++g) {
    int ink = 0, coloured = 0;
    for (int y = 0; y < px->height(); ++y)
      for (int x = g * cell; x < (g + 1) * cell; ++x) {
        const uint8_t* p = px->At(x, y);
        if (p[3] > 128) {
          ++ink;
          coloured += p[0] < 250 || p[1] < 250 || p[2] < 250;
        }
      }
    EXPECT_GT(ink, 20) << "glyph " << g;
    EXPECT_EQ(coloured, 0) << "glyph " << g;
    // Corners stay clear: glyphs do not run into their neighbours.
    EXPECT_EQ(px->At(g * cell, 0)[3], 0) << "glyph " << g;
  }
}

TEST(DigitContent, EveryTagOfTheNumberFontFindsItsSprite) {
  testing_support::Harness h;
  std::string tags = GlobalFunc::GetNumberBitFontText(1234567890, true);
  auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<engine::Canvas>();
  auto* label = engine::GameObject::Create("Label", canvas, true);
  label->rectTransform()->sizeDelta = {2000, 100};
  auto* text = label->AddComponent<engine::Text>();
  text->SetText(tags);
  int sprites = 0;
  for (auto& line : text->layout().lines)
    for (auto& run : line.runs) {
      ASSERT_TRUE(run.isSprite);
      ASSERT_TRUE(run.sprite);
      EXPECT_FALSE(run.sprite->placeholder) << run.spriteName;
      ++sprites;
    }
  EXPECT_EQ(sprites, 11);  // "-" and ten digits
}

}  // namespace
