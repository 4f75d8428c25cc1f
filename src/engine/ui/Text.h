#pragma once
// A text element: rich text laid out in its rectangle. The layout (lines of styled runs with
// their colours, sizes and inline sprites, in the element's local space) is what a renderer
// draws; headless it comes from the fixed metrics model, so sizes are the same everywhere.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Hook.h"
#include "engine/scene/PointerEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFields.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public MaskableGraphic, public ITextView, public ILayoutElement {
 public:
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { text_ = t; }
  std::string ViewText() const override { return text_; }

  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

  // The styled runs of the text, before line breaking.
  std::vector<RichRun> runs() const;
  // Lines placed in the rectangle by the alignment; lines below the rectangle are left out
  // when the vertical overflow truncates.
  const TextLayout& layout();
  // Size of the text on one line per paragraph, and its height wrapped to the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  // The style and, when it wraps, the width: what the preferred sizes are measured from.
  size_t LayoutInputKey() const override;
  // Glyph runs of the laid-out lines, and inline sprites as pictures (or missing art).
  void AddDrawItems(DrawList& out) override;
  // Lays the text out again at once (a colour or text change is otherwise seen lazily).
  void ForceMeshUpdate() { layoutKey_ = 0; SetVerticesDirty(); }

  // Finds the sprite of an inline sprite tag. The default looks in the sprite atlas named
  // by the tag: "Atlas/ASSET.spriteatlas[NAME].sprite" ("Default" when the tag names none).
  static Hook<std::shared_ptr<Sprite>(const std::string& asset, const std::string& name)> SpriteResolver;
  static std::shared_ptr<Sprite> ResolveSprite(const std::string& asset, const std::string& name) {
    return SpriteResolver(asset, name);
  }

 protected:
  // Text is drawn from its layout, not from a mesh.
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }

 private:
  friend struct TextRegistration;
  RichTextStyle Style() const;
  size_t StyleKey() const;
  std::string text_;
  TextLayout layout_;
  size_t layoutKey_ = 0;
  mutable TextLayout measure_;  // one line per paragraph
  mutable size_t measureKey_ = 0;
  mutable float wrappedHeight_ = 0;  // wrapped to the width it was measured at
  mutable size_t wrappedKey_ = 0;
};

}  // namespace engine

UI_ENUM_FIELD(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")
UI_ENUM_FIELD(engine::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
UI_ENUM_FIELD(engine::HorizontalWrapMode, "Wrap", "Overflow")
UI_ENUM_FIELD(engine::VerticalWrapMode, "Truncate", "Overflow")
