/*
 * Measures, lays out and draws rich text. Each result is cached under a hash of its inputs and
 * rebuilt when the hash differs, so setters need not mark anything as changed. preferredWidth and
 * preferredHeight only measure, whereas layout() also places the lines inside the rectangle.
 * AddDrawItems calls layout() and turns its runs into glyph runs, textures or missing-art boxes.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {
// An empty asset name means the default atlas: ("", "smile") loads
// "Atlas/Default.spriteatlas[smile].sprite".
Hook<std::shared_ptr<Sprite>(const std::string&, const std::string&)> Text::SpriteResolver{
    [](const std::string& asset, const std::string& name) {
      return LoadSpriteNow("Atlas/" + (asset.empty() ? std::string("Default") : asset) + ".spriteatlas[" + name +
                           "].sprite");
    }};

RichTextStyle Text::Style() const {
  RichTextStyle s;
  s.color = color;
  s.size = fontSize;
  s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  return s;
}

// Any new property that affects the runs or their measurement must be added here, or the caches
// keep stale results. Colour counts because the laid-out runs carry it, and the metrics version
// because the same text can then measure differently.
size_t Text::StyleKey() const {
  size_t h = std::hash<std::string>()(text_);
  HashCombine(h, HashFloat(fontSize));
  HashCombine(h, static_cast<size_t>(fontStyle));
  HashCombine(h, richText);
  HashCombine(h, HashFloat(lineSpacing));
  HashCombine(h, HashFloat(color.r));
  HashCombine(h, HashFloat(color.g));
  HashCombine(h, HashFloat(color.b));
  HashCombine(h, HashFloat(color.a));
  HashCombine(h, static_cast<size_t>(TextMetrics::version()));
  return h | 1;  // never 0, the "not laid out" key
}

std::vector<RichRun> Text::runs() const { return ParseRichText(text_, Style(), richText); }

float Text::preferredWidth() const {
  size_t key = StyleKey();
  if (key != measureKey_) {
    measure_ = LayoutRichText(runs(), 0, lineSpacing, TextMetrics::Current(), &Text::ResolveSprite);
    measureKey_ = key;
  }
  return measure_.width;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0;
  // A wrap width of 0 means no wrapping, so an empty rectangle gets a tiny width to stay in
  // wrapping mode.
  if (horizontalOverflow == HorizontalWrapMode::Wrap && rt && wrap <= 0) wrap = 1e-3f;
  if (wrap <= 0) {
    // Called for its side effect: it brings measure_ up to date, height included.
    preferredWidth();
    return measure_.height;
  }
  size_t key = StyleKey();
  HashCombine(key, HashFloat(wrap));
  key |= 1;
  if (key != wrappedKey_) {
    wrappedHeight_ = LayoutRichText(runs(), wrap, lineSpacing, TextMetrics::Current(), &Text::ResolveSprite).height;
    wrappedKey_ = key;
  }
  return wrappedHeight_;
}

// Covers what the preferred sizes depend on. The rectangle's width matters only when wrapping, and
// its height and the alignment not at all.
size_t Text::LayoutInputKey() const {
  size_t key = StyleKey();
  HashCombine(key, static_cast<size_t>(horizontalOverflow));
  RectTransform* rt = rectTransform();
  if (horizontalOverflow == HorizontalWrapMode::Wrap && rt) HashCombine(key, HashFloat(rt->rect().width));
  return key;
}

const TextLayout& Text::layout() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  // The rectangle's position is part of the key because the stored lines hold final coordinates,
  // not offsets.
  size_t key = StyleKey();
  HashCombine(key, HashFloat(r.x));
  HashCombine(key, HashFloat(r.y));
  HashCombine(key, HashFloat(r.width));
  HashCombine(key, HashFloat(r.height));
  HashCombine(key, static_cast<size_t>(alignment));
  HashCombine(key, static_cast<size_t>(horizontalOverflow));
  HashCombine(key, static_cast<size_t>(verticalOverflow));
  key |= 1;
  if (key == layoutKey_) return layout_;
  layoutKey_ = key;
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(r.width, 1e-3f) : 0;
  layout_ = LayoutRichText(runs(), wrap, lineSpacing, TextMetrics::Current(), &Text::ResolveSprite);
  // The alignments run in rows of three: value 5 gives 5 % 3 = 2, so right, and 5 / 3 = 1, so
  // middle.
  int a = static_cast<int>(alignment);
  float hAlign = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  int vRow = a / 3;               // 0 upper, 1 middle, 2 lower
  // y points up, so the block's top is its highest value: a height of 40 centred on y = 0 starts
  // at 20.
  float top = vRow == 0 ? r.yMax() : vRow == 1 ? r.center().y + layout_.height / 2 : r.yMin() + layout_.height;
  std::vector<TextLine> kept;
  for (auto& line : layout_.lines) {
    line.x = r.xMin() + (r.width - line.width) * hAlign;
    line.top = top + line.top;
    // The first line that sticks out below ends the text, with a small tolerance for rounding. The
    // very first line is kept even if it doesn't fit, and layout_.height still covers the dropped
    // lines.
    if (verticalOverflow == VerticalWrapMode::Truncate && line.top - line.height < r.yMin() - 1e-3f && !kept.empty()) break;
    kept.push_back(std::move(line));
  }
  layout_.lines = std::move(kept);
  return layout_;
}

void Text::AddDrawItems(DrawList& out) {
  const TextLayout& lines = layout();
  if (lines.lines.empty()) return;
  // A text squeezed to nothing on screen draws nothing, inline sprites included.
  const Affine& m = out.toScreen();
  Vec2 o = m.Apply({0, 0, 0}).xy();
  if ((m.Apply({1, 0, 0}).xy() - o).Magnitude() <= 0 || (m.Apply({0, 1, 0}).xy() - o).Magnitude() <= 0) return;
  float hAlign = (static_cast<int>(alignment) % 3) * 0.5f;
  for (const TextLine& line : lines.lines) {
    float maxSize = 0;
    for (auto& run : line.runs) maxSize = std::max(maxSize, run.size);
    if (maxSize <= 0) continue;
    // Sprites are centred on the line: with top 20, height 30 and size 24 the middle is 5 and the
    // box runs from -7 to 17.
    float middle = line.top - line.height * 0.5f;
    for (const TextRun& run : line.runs) {
      float left = line.x + run.x;
      if (run.isSprite) {
        Rect box{left, middle - run.size * 0.5f, run.width, run.size};
        // Inline sprites keep their own colours; only the alpha of the text applies.
        Color tint = out.Faded(run.color);
        tint.r = tint.g = tint.b = 1;
        const auto& s = run.sprite;
        if (!s || s->placeholder || !s->texture) out.AddMissingArt(s ? s->name : run.spriteName, box, tint);
        else out.AddTexture(s->texture, box, s->uvRect(), tint, s->name);
        continue;
      }
      if (run.text.empty() || run.color.a * out.alpha() <= 0) continue;
      GlyphRunItem g;
      g.text = run.text;
      g.size = run.size;
      g.bold = run.bold;
      g.italic = run.italic;
      g.color = out.Faded(run.color);
      g.left = left;
      g.width = run.width;
      g.lineTop = line.top;
      g.lineHeight = line.height;
      g.lineMaxSize = maxSize;
      g.hAlign = hAlign;
      out.AddGlyphRun(g);
    }
  }
}

struct TextRegistration {
  static std::string Text::*Member() { return &Text::text_; }
};

REGISTER_COMPONENT(Text, MaskableGraphic) {
  // Registered as a direct pointer to text_, so a write through the field bypasses SetText; the
  // caches still notice, because the key hashes the text itself.
  type.Field("text", TextRegistration::Member());
  type.Field("fontSize", &Text::fontSize);
  type.Field("alignment", &Text::alignment);
  type.Field("richText", &Text::richText);
  type.Field("fontStyle", &Text::fontStyle);
  type.Field("lineSpacing", &Text::lineSpacing);
  type.Field("horizontalOverflow", &Text::horizontalOverflow);
  type.Field("verticalOverflow", &Text::verticalOverflow);
  type.Method("SetText", &Text::SetText);
}

}  // namespace engine
