#pragma once
// Canvases: the roots of UI drawing. A root canvas in a screen mode covers the screen: its
// rectangle is the screen size divided by the scaler's factor. With ScreenSpaceOverlay the
// canvas's world units are screen pixels; with ScreenSpaceCamera it stands planeDistance in
// front of its camera and fills that camera's view; WorldSpace canvases are placed freely and
// seen through their camera (or the main camera).
//
// Draw order: canvases by sorting order (overlay canvases over camera and world ones); in a
// canvas, objects in sibling order, parents before children. A nested canvas with
// overrideSorting draws as a canvas of its own. The raycaster walks the same list backwards.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Camera;
class Graphic;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Canvas units to screen pixels: the scaler's factor of the root canvas (1 without one, and
  // for world canvases).
  float scaleFactor() const;
  // The camera pointer events and conversions use: none for overlay (and for camera mode
  // without a camera); the canvas's camera, or else the main camera, in world space.
  Camera* eventCamera() const;
  // The sorting order this canvas draws with (its own when root or overriding, else its
  // parent canvas's).
  int renderOrder() const;
  Vec2 WorldToScreen(Vec3 world) const;

  // The nearest enabled canvas at or above `obj`.
  static Canvas* Above(const GameObject* obj);
  static Canvas* Above(const Component* c);
  // Places the screen-space root canvases over the screen and rebuilds layouts.
  static void ForceUpdateCanvases();
  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();

  void OnEnable() override;
  void OnDisable() override;
  // Sizes and places a screen-space root canvas; nothing for other canvases.
  void UpdatePlacement();
};

// Reference-resolution scaling of a root canvas.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // the factor in ConstantPixelSize mode
  Vec2 referenceResolution{1080, 2400};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height, between them a blend (on a logarithmic scale).
  float matchWidthOrHeight = 0;

  float ComputeScaleFactor() const;
};

// One graphic to draw, with what its canvas and the groups and masks above it decide.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;      // the canvas whose sorting order it draws in
  Canvas* rootCanvas = nullptr;
  Camera* camera = nullptr;      // null: world units are screen pixels
  float alpha = 1;               // product of the canvas-group alphas
  bool blocksRaycasts = true;
  bool interactable = true;
  bool clipped = false;          // inside a rectangular mask
  Rect clipRect;                 // screen pixels, when clipped
  Vec2 clipSoftness;
  Vec2 ToScreen(Vec3 world) const;
  // The graphic's local units to screen pixels. A graphic lies in one plane facing the
  // camera, so the mapping is affine for it whatever the camera.
  Affine LocalToScreen() const;
};

// Every active, enabled graphic of every canvas, back to front.
void CollectUiDrawList(std::vector<UiDrawItem>& out);

}  // namespace engine

UI_ENUM_FIELD(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
UI_ENUM_FIELD(engine::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
UI_ENUM_FIELD(engine::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
