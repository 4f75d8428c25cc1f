/*
 * Brings the engine layer up and back down. Registration hands the layer table a record with the
 * layer's registration and reset functions, then adds the component classes, the asset loaders,
 * the named properties that animation clips can drive, and the advert commands. The reset half
 * clears state that outlives a single object: the park, resolver and painter hooks and the test
 * clock.
 */
#include "engine/EngineLayer.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/UiTweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/host/AdCommands.h"
#include "engine/platform/Device.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {
// The engine's hooks back to their defaults (the layers above install theirs again).
void ResetEngineLayer() {
  ParticleSystem::Park.Reset();
  Text::SpriteResolver.Reset();
  RenderSystem::Painter.Reset();
  // The test clock is static like the hooks, so one set for an earlier run would otherwise still
  // be in force in the next.
  Device::ClearTestClock();
}
}  // namespace

// The record added first carries this function's own address beside the reset function, so both
// can be reached through the layer table.
void RegisterEngineTypes() {
  Layers::Add({"engine", &RegisterEngineTypes, &ResetEngineLayer, nullptr});

  // The engine's component classes, each described beside its class.
  RegisterComponents<
      // scene and drawing
      Camera, Light, SpriteRenderer,
      // UI toolkit
      Canvas, CanvasScaler, CanvasGroup, RectMask2D, Graphic, MaskableGraphic, MeshGraphic, Image, RawImage, Text,
      Selectable, Button, Toggle, ToggleGroup, InputField, ScrollRect, EventTrigger, LayoutElement, LayoutGroup,
      HorizontalOrVerticalLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter,
      // animation and audio
      Animation, SkeletonAnimation, SkeletonGraphic, ParticleSystem, CameraShake, AudioSource>();

  // Asset loaders and the properties frame animations can drive.
  RegisterSpriteLoaders();
  RegisterAudioClipLoaders();
  RegisterAnimationClipLoader();
  RegisterSkeletonDataLoader();
  // These names must be registered before a clip is played: Animation binds its tracks at the
  // start of a play and skips, with a warning, a track whose property name is unknown.
  RegisterPlacementProperties();
  RegisterUiTweenProperties();
  RegisterAdCommands();
}

}  // namespace engine
