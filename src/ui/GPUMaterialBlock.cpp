/*
 * Hands a sprite renderer its own property block back a single time, with isRun as the latch.
 */
#include "ui/GPUMaterialBlock.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/SpriteRenderer.h"

REGISTER_COMPONENT(GPUMaterialBlock, engine::Component) {}

void GPUMaterialBlock::Start() {
  prop = engine::MaterialPropertyBlock();
  render = GetComponent<engine::SpriteRenderer>();
  if (render) render->GetPropertyBlock(prop);
}

void GPUMaterialBlock::Update() {
  if (!isRun || !render) return;
  // Cleared first, so later frames leave at the check above.
  isRun = false;
  render->SetPropertyBlock(prop);
}
