/*
 * Converts points in steps that build on each other: screen to the rectangle's plane, plane to
 * local space, local point to a containment test. Each step passes on the failure of the one
 * before, so a null rectangle ends as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"

namespace engine {

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 world) {
  return cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen, const Camera* cam,
                                                              Vec3& world) {
  world = {};
  if (!rect) return false;
  // The plane is taken as facing along z at the rectangle's own depth; its rotation plays no part.
  float planeZ = rect->position().z;
  if (!cam) {
    world = {screen.x, screen.y, planeZ};
    return true;
  }
  return cam->ScreenPointToPlane(screen, planeZ, world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen, const Camera* cam,
                                                              Vec2& local) {
  local = {};
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
  Affine m = rect->localToWorld();
  // A zero determinant has no inverse, so this test must come before Inverse().
  if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing: no point maps back
  local = m.Inverse().Apply(world).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen, const Camera* cam) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
  return rect->rect().Contains(local);
}

}  // namespace engine
