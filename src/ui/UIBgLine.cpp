/*
 * Scrolls an image by adding to a running offset each frame and writing it to the material. Start
 * finds or makes that material; without an image there is none, and Update does nothing.
 */
#include "ui/UIBgLine.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(UIBgLine, engine::Component) {
  type.Field("moveTimeScale", &UIBgLine::moveTimeScale);
  type.Field("offSpeed", &UIBgLine::offSpeed);
}

void UIBgLine::Start() {
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  if (!image->material) {
    // The image drew with the default look; it gets a material of its own to scroll.
    image->material = std::make_shared<engine::Material>(std::string(engine::Shader::kUiDefault));
    image->SetMaterialDirty();
  }
  // The material is shared, not copied, so whatever else draws with it scrolls along.
  material = image->material;
  mainTexProperty = "_MainTex";
  offset = {0, 0};
  material->mainTextureOffset = offset;
}

void UIBgLine::Update() {
  if (!material) return;
  // With a scale of 0.1 and an `offSpeed.x` of 2 the offset grows by 0.2 per second.
  const float f = moveTimeScale * engine::Time::deltaTime();
  offset += engine::Vec2{offSpeed.x * f, offSpeed.y * f};
  material->mainTextureOffset = offset;
}
