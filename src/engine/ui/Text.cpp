#include "engine/ui/Text.h"

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

namespace engine {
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
  if (horizontalOverflow == HorizontalWrapMode::Wrap && rt && wrap <= 0) wrap = 1e-3f;
  if (wrap <= 0) {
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

const TextLayout& Text::layout() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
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
  int a = static_cast<int>(alignment);
  float hAlign = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  int vRow = a / 3;               // 0 upper, 1 middle, 2 lower
  float top = vRow == 0 ? r.yMax() : vRow == 1 ? r.center().y + layout_.height / 2 : r.yMin() + layout_.height;
  std::vector<TextLine> kept;
  for (auto& line : layout_.lines) {
    line.x = r.xMin() + (r.width - line.width) * hAlign;
    line.top = top + line.top;
    if (verticalOverflow == VerticalWrapMode::Truncate && line.top - line.height < r.yMin() - 1e-3f && !kept.empty()) break;
    kept.push_back(std::move(line));
  }
  layout_.lines = std::move(kept);
  return layout_;
}

struct TextRegistration {
  static std::string Text::*Member() { return &Text::text_; }
};

REGISTER_COMPONENT(Text, MaskableGraphic) {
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
