/*
 * Keeps the list of enabled cameras and converts between world positions and screen pixels. All
 * conversions rest on ViewHeightAt, which gives the visible world height at a distance; the width
 * follows from the screen's aspect. Only the camera's position enters the math, with the view
 * fixed along +z, so rotating its transform changes nothing here.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> v;
  return v;
}
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

// Cameras are listed in the order they were enabled. allCameras() hands out this very list, so a
// caller must not enable or disable cameras while iterating over it.
void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() {
  auto& v = Cameras();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  Camera* named = nullptr;
  for (Camera* c : Cameras()) {
    // A flagged camera wins wherever it stands in the list; the name only decides when no enabled
    // camera is flagged.
    if (c->isMain) return c;
    if (!named && c->gameObject() && c->gameObject()->name() == "Main Camera") named = c;
  }
  return named;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::ViewHeightAt(float distance) const {
  if (orthographic) return 2 * orthographicSize;
  // With a 60 degree field of view, a distance of 10 shows 2 x 10 x tan(30°), about 11.55 units.
  return 2 * distance * std::tan(fieldOfView * 0.5f * kDegToRad);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = transform()->position();
  float d = world.z - c.z;
  float h = ViewHeightAt(d);
  float w = h * aspect();
  float W = static_cast<float>(pixelWidth()), H = static_cast<float>(pixelHeight());
  // A perspective view has no extent at the camera's own depth, so the screen center stands in for
  // a division by zero.
  if (h == 0 || w == 0) return {W / 2, H / 2, d};
  return {((world.x - c.x) / w + 0.5f) * W, ((world.y - c.y) / h + 0.5f) * H, d};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = transform()->position();
  float h = ViewHeightAt(screen.z);
  float w = h * aspect();
  float W = static_cast<float>(pixelWidth()), H = static_cast<float>(pixelHeight());
  // The inverse of WorldToScreenPoint: the middle pixel gives offset 0, the right edge half the
  // view width.
  return {c.x + (screen.x / W - 0.5f) * w, c.y + (screen.y / H - 0.5f) * h, c.z + screen.z};
}

bool Camera::ScreenPointToPlane(Vec2 screen, float planeZ, Vec3& world) const {
  Vec3 c = transform()->position();
  if (orthographic) {
    world = ScreenToWorldPoint({screen.x, screen.y, planeZ - c.z});
    return true;
  }
  // The ray runs from the camera through the point one unit ahead; it meets every plane
  // z = const except the camera's own.
  float d = planeZ - c.z;
  if (std::fabs(d) < 1e-6f) return false;
  world = ScreenToWorldPoint({screen.x, screen.y, d});
  return true;
}

REGISTER_COMPONENT(Camera, Component) {
  type.Field("orthographic", &Camera::orthographic);
  type.Field("orthographicSize", &Camera::orthographicSize);
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("depth", &Camera::depth);
  type.Field("backgroundColor", &Camera::backgroundColor);
  type.Field("isMain", &Camera::isMain);
}

}  // namespace engine
