#pragma once
// A sprite drawn over the rectangle: stretched (Simple), with fixed borders (Sliced), repeated
// (Tiled) or partly (Filled). Without a sprite it is a plain box in its colour; a placeholder
// sprite draws as a box with the sprite's name.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Image : public MaskableGraphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Fill origins by method: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90
  // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2,
  // Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1;

  // The sprite drawn: the override sprite when set, else the sprite.
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
  void SetOverrideSprite(std::shared_ptr<Sprite> s) { overrideSprite = std::move(s); }
  void SetFillAmount(float v) { fillAmount = Clamp01(v); }
  bool hasBorder() const;
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  // Makes the rectangle the active sprite's size in canvas units (anchors drawn together).
  void SetNativeSize();

  std::shared_ptr<Texture> mainTexture() const override;
  // A placeholder sprite draws as missing art; a filled image without its picture keeps the
  // shape of its fill. A material's texture offset and flowing light are drawn too
  // (MaterialLooks.h).
  void AddDrawItems(DrawList& out) override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  size_t MeshStateKey() const override;

 private:
  Rect DrawingRect() const;
  void GenerateSimple(VertexHelper& vh, Rect r, Rect uv, Color32 c) const;
  void GenerateSliced(VertexHelper& vh, Rect r, Color32 c) const;
  void GenerateTiled(VertexHelper& vh, Rect r, Color32 c) const;
  void GenerateFilled(VertexHelper& vh, Rect r, Rect uv, Color32 c) const;
  // What the last draw list points to for the material's looks; kept until the next one.
  Mesh scrolled_, band_;
};

}  // namespace engine

UI_ENUM_FIELD(engine::Image::Type, "Simple", "Sliced", "Tiled", "Filled")
UI_ENUM_FIELD(engine::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
