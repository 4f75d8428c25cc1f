#pragma once
// Base of everything the UI draws: a colour, whether pointer rays stop on it, and a mesh in
// the local space of its rectangle that is rebuilt when the graphic's state changes. What a
// renderer needs of a graphic is readable here and in the subclasses (Image, RawImage, Text,
// custom-mesh graphics); Canvas.h walks them in draw order.
#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class DrawList;
class Texture;

// A component beside a graphic that changes its mesh after the graphic has built it.
struct IMeshModifier {
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  std::shared_ptr<Material> material;

  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }

  // The nearest enabled canvas at or above this object.
  Canvas* canvas() const;
  // Product of the canvas-group alphas above (a group that ignores its parents ends it).
  float groupAlpha() const;
  // The colour as drawn: `color` with the canvas-group alpha applied.
  Color drawColor() const;
  // The texture the mesh's uv refer to; null means plain white.
  virtual std::shared_ptr<Texture> mainTexture() const;

  // Whether rectangular masks above clip it.
  virtual bool IsMaskable() const { return false; }
  // Further hit test once the point lies inside the rectangle (and its masks).
  virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const;

  // The mesh in local space; rebuilt first when marked dirty or when the rectangle, colour or
  // the subclass's drawing state changed since the last build.
  virtual const Mesh& mesh();
  void SetVerticesDirty() { meshDirty_ = true; }
  void SetMaterialDirty() { ++materialVersion_; }
  void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
  }
  int meshBuildCount() const { return meshBuilds_; }
  int materialVersion() const { return materialVersion_; }

  // What the painter draws for the graphic, placed by the UI walk: by default its mesh with
  // its main texture (a texture without a readable picture draws as missing art over the
  // rectangle). Graphics of their own kind add their own items.
  virtual void AddDrawItems(DrawList& out);

 protected:
  // Fills the mesh; the default is one quad over the rectangle in `color`.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // A digest of the subclass's drawing state (sprite, fill, text...); a change rebuilds.
  virtual size_t MeshStateKey() const { return 0; }

 private:
  Mesh mesh_;
  bool meshDirty_ = true;
  Rect lastRect_;
  Color lastColor_;
  size_t lastKey_ = 0;
  int meshBuilds_ = 0;
  int materialVersion_ = 0;
};

// A graphic that rectangular masks above it clip.
class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
  bool IsMaskable() const override { return maskable; }
};

}  // namespace engine
