#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

Color Hex(const char* s) {
  Color c;
  EXPECT_TRUE(Color::TryParseHex(s, c));
  return c;
}

struct TextFixture {
  // The fixture's own "Number" atlas only (the shipped one has every digit).
  testing_support::Harness h{{.assetsDir = testing_support::FixturePath("ui")}};
  Text* text;
  TextFixture(Vec2 size = {400, 200}) {
    auto* canvas = uitest::MakeCanvas();
    auto* g = uitest::MakeRect("Label", canvas);
    g->rectTransform()->sizeDelta = size;
    text = g->AddComponent<Text>();
    text->fontSize = 20;
  }
};

}  // namespace

TEST(RichText, ColourSizeBoldTagsAndAnInlineSpriteBecomeRuns) {
  RichTextStyle base;
  base.color = {1, 1, 1, 1};
  base.size = 20;
  auto runs = ParseRichText(
      "Hit <#FF0000>crit</color> <color=#00FF0080><size=30>x<b>3</b></size></color><sprite=\"Number\" name=\"3\"> <u>ok</u>",
      base, true);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].text, "Hit ");
  EXPECT_EQ(runs[0].color, base.color);
  EXPECT_EQ(runs[1].text, "crit");
  EXPECT_EQ(runs[1].color, Hex("FF0000"));
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[3].text, "x");
  EXPECT_EQ(runs[3].color, Hex("00FF0080"));
  EXPECT_FLOAT_EQ(runs[3].size, 30);
  EXPECT_FALSE(runs[3].bold);
  EXPECT_EQ(runs[4].text, "3");
  EXPECT_TRUE(runs[4].bold);
  EXPECT_FLOAT_EQ(runs[4].size, 30);
  EXPECT_TRUE(runs[5].isSprite);
  EXPECT_EQ(runs[5].spriteAsset, "Number");
  EXPECT_EQ(runs[5].spriteName, "3");
  EXPECT_EQ(runs[5].color, base.color);  // the colour tag was closed before it
  EXPECT_FLOAT_EQ(runs[5].size, 20);
  // A tag that is not rich text stays as it was written.
  EXPECT_EQ(runs[6].text, " <u>ok</u>");
}

TEST(RichText, TagForms) {
  RichTextStyle base;
  base.size = 40;
  base.color = {1, 1, 1, 0.5f};
  struct Case {
    const char* text;
    Color color;
    float size;
  };
  const Case cases[] = {
      {"<color=red>a</color>", {1, 0, 0, 0.5f}, 40},  // a tag's alpha never exceeds the text's
      {"<color=\"#0000FF\">a</color>", {0, 0, 1, 0.5f}, 40},
      {"<#0F0>a</color>", {0, 1, 0, 0.5f}, 40},
      {"<#00FF0020>a</color>", {0, 1, 0, 32 / 255.0f}, 40},
      {"<size=150%>a</size>", {1, 1, 1, 0.5f}, 60},
      {"<size=+5>a</size>", {1, 1, 1, 0.5f}, 45},
      {"<size=-10>a</size>", {1, 1, 1, 0.5f}, 30},
      {"<SIZE=12px>a</size>", {1, 1, 1, 0.5f}, 12},
  };
  for (const Case& c : cases) {
    auto runs = ParseRichText(c.text, base, true);
    ASSERT_EQ(runs.size(), 1u) << c.text;
    EXPECT_EQ(runs[0].text, "a") << c.text;
    EXPECT_NEAR(runs[0].color.r, c.color.r, 1e-6f) << c.text;
    EXPECT_NEAR(runs[0].color.g, c.color.g, 1e-6f) << c.text;
    EXPECT_NEAR(runs[0].color.b, c.color.b, 1e-6f) << c.text;
    EXPECT_NEAR(runs[0].color.a, c.color.a, 1e-6f) << c.text;
    EXPECT_FLOAT_EQ(runs[0].size, c.size) << c.text;
  }
  // Malformed and unknown tags are plain text; an unclosed colour lasts to the end.
  EXPECT_EQ(StripRichText("a<color=nope>b</color>"), "a<color=nope>b");
  EXPECT_EQ(StripRichText("a < b"), "a < b");
  EXPECT_EQ(StripRichText("<#FF0000>red"), "red");
  EXPECT_EQ(StripRichText("x<br>y"), "x\ny");
  auto sprites = ParseRichText("<sprite=7><sprite name=\"coin\"><sprite>", base, true);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_TRUE(sprites[0].isSprite);
  EXPECT_EQ(sprites[0].spriteName, "7");
  EXPECT_EQ(sprites[1].spriteName, "coin");
  EXPECT_FALSE(sprites[2].isSprite);  // a sprite tag without a name is text
  // Rich text off: tags are text.
  auto plain = ParseRichText("<b>x</b>", base, false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "<b>x</b>");
}

TEST(RichText, MetricsAreFixedAndPreferredSizesFollowThem) {
  TextFixture f;
  f.text->SetText("Silver 银两");  // 6 x 0.5 + 0.25 + 2 x 1.0 = 5.25 sizes
  EXPECT_FLOAT_EQ(f.text->preferredWidth(), 5.25f * 20);
  EXPECT_FLOAT_EQ(f.text->preferredHeight(), 1.2f * 20);
  f.text->SetText("a\n<size=40>b</size>");
  EXPECT_FLOAT_EQ(f.text->preferredWidth(), 20);
  EXPECT_FLOAT_EQ(f.text->preferredHeight(), 1.2f * 20 + 1.2f * 40);
  // The inline sprite of the fixture atlas is 20 x 40: half as wide as it is high.
  f.text->SetText("<sprite=\"Number\" name=\"3\">");
  EXPECT_FLOAT_EQ(f.text->preferredWidth(), 10);
  // A sprite without a picture is a placeholder one size wide.
  f.text->SetText("<sprite=\"Number\" name=\"9\">");
  EXPECT_FLOAT_EQ(f.text->preferredWidth(), 20);
  auto& layout = f.text->layout();
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_EQ(layout.lines[0].runs.size(), 1u);
  ASSERT_TRUE(layout.lines[0].runs[0].sprite);
  EXPECT_TRUE(layout.lines[0].runs[0].sprite->placeholder);
  EXPECT_EQ(layout.lines[0].runs[0].sprite->name, "9");
}

TEST(RichText, WrapsAtSpacesAndBetweenCjkCharacters) {
  TextFixture f({100, 200});  // room for 10 narrow characters of size 20
  f.text->SetText("aaaa bbbb cccc");
  auto& l1 = f.text->layout();
  ASSERT_EQ(l1.lines.size(), 2u);
  EXPECT_EQ(l1.lines[0].runs[0].text, "aaaa bbbb ");
  EXPECT_FLOAT_EQ(l1.lines[0].width, 85);  // the trailing space does not count
  EXPECT_EQ(l1.lines[1].runs[0].text, "cccc");
  EXPECT_FLOAT_EQ(f.text->preferredHeight(), 48);

  f.text->SetText("一二三四五六七");  // 5 per line
  auto& l2 = f.text->layout();
  ASSERT_EQ(l2.lines.size(), 2u);
  EXPECT_EQ(l2.lines[0].runs[0].text, "一二三四五");
  EXPECT_EQ(l2.lines[1].runs[0].text, "六七");

  f.text->SetText("abcdefghijklmnop");  // one word wider than the line
  auto& l3 = f.text->layout();
  ASSERT_EQ(l3.lines.size(), 2u);
  EXPECT_EQ(l3.lines[0].runs[0].text, "abcdefghij");

  f.text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(f.text->layout().lines.size(), 1u);
}

TEST(RichText, LinesArePlacedByTheAlignment) {
  TextFixture f({200, 100});
  f.text->SetText("ab");  // 20 wide, 24 high
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  // The rectangle is centred on its pivot: x from -100 to 100, y from -50 to 50.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -100, 50},   {TextAnchor::UpperRight, 80, 50},
      {TextAnchor::MiddleCenter, -10, 12}, {TextAnchor::LowerCenter, -10, -26},
  };
  for (const Case& c : cases) {
    f.text->alignment = c.anchor;
    auto& layout = f.text->layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, c.x);
    EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
  }
  // Truncation keeps only the lines inside the rectangle.
  f.text->alignment = TextAnchor::UpperLeft;
  f.text->SetText("1\n2\n3\n4\n5");
  EXPECT_EQ(f.text->layout().lines.size(), 5u);
  f.text->verticalOverflow = VerticalWrapMode::Truncate;
  EXPECT_EQ(f.text->layout().lines.size(), 4u);
}

TEST(RichText, ColoursOfRunsFollowTheTextAlpha) {
  TextFixture f;
  f.text->SetText("<#FF0000>a</color>b");
  f.text->color = {0, 0, 0, 0};  // faded out: tagged parts too
  auto& layout = f.text->layout();
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[0].color.a, 0);
  EXPECT_EQ(layout.lines[0].runs[1].color.a, 0);
  f.text->color = {1, 1, 1, 1};
  EXPECT_EQ(f.text->layout().lines[0].runs[0].color, Color(1, 0, 0, 1));
}

TEST(RichText, MalformedUtf8CountsAsReplacementCharacters) {
  std::string bad = "a\xff\xc3";
  auto cps = DecodeUtf8(bad);
  ASSERT_EQ(cps.size(), 3u);
  EXPECT_EQ(cps[1], U'\uFFFD');
  EXPECT_EQ(cps[2], U'\uFFFD');
  EXPECT_EQ(DecodeUtf8("银"), std::u32string(U"银"));
  EXPECT_EQ(EncodeUtf8(U'银'), "银");
}
