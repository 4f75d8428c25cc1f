#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFields.h"

namespace engine {

// A texture drawn over the rectangle, uvRect choosing the part of it.
class RawImage : public MaskableGraphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
  void SetNativeSize();
  std::shared_ptr<Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  size_t MeshStateKey() const override;
};

}  // namespace engine
