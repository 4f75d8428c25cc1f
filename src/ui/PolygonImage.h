#pragma once
// Draws a simple image's sprite by the sprite's outline polygon instead of its rectangle: the
// outline is fitted into the rectangle the image built, so transparent corners are not drawn.
// Sliced, tiled and filled images and plain quad sprites keep their mesh.
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

class PolygonImage : public engine::Component, public engine::IMeshModifier {
 public:
  void ModifyMesh(engine::VertexHelper& vh) override;
};
