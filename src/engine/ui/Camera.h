#pragma once
// A camera looking along +z at the scene. Orthographic cameras show 2 x orthographicSize
// world units of height around their position; perspective ones a vertical field of view.
// Screen points are pixels with the origin at the lower left; their z is the distance from
// the camera along its view axis.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor{0, 0, 0, 1};
  // The camera Camera::main() answers; without a flagged camera, the one on an object named
  // "Main Camera" is the main camera.
  bool isMain = false;

  // The enabled main camera of the loaded scenes, or null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // `screen.z` is the distance in front of the camera (ignored by orthographic cameras, whose
  // answer lies in the plane z = the camera's z + screen.z).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The point where the ray through `screen` meets the plane z = planeZ; false when it
  // runs parallel to that plane.
  bool ScreenPointToPlane(Vec2 screen, float planeZ, Vec3& world) const;
  // World height of the view at a distance in front of the camera.
  float ViewHeightAt(float distance) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
