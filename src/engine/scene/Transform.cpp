/*
 * Computes where scene objects sit by walking up the parent chain on every call; no world value is
 * cached, so a changed parent shows at the next query. Transform combines position, z rotation and
 * scale into a matrix, while its hierarchy calls go to the GameObject. RectTransform overrides the
 * local position, deriving it from anchors, pivot and the parent's rectangle, so the inherited
 * matrix code serves both.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

// Parent matrix on the left: a point is placed by the local matrix first, then by each ancestor up
// to the root. Only the z angle enters.
Affine Transform::localToWorld() const {
  Affine local = Affine::TRS(localPosition(), rotationZ_, localScale_);
  Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const { return localToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  // The setter is virtual: on a RectTransform this ends up changing anchoredPosition.
  SetLocalPosition(p ? p->worldToLocal().Apply(world) : world);
}

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

struct Quat {
  double w = 1, x = 0, y = 0, z = 0;
  // The product a * b turns by b first, then by a; FromEuler and Rotate rely on this order.
  Quat operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
};

Quat AxisAngle(double degrees, int axis) {
  const double h = degrees * kDegToRad / 2;
  Quat q{std::cos(h), 0, 0, 0};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(h);
  return q;
}

// About z first, then x, then y.
Quat FromEuler(Vec3 e) { return AxisAngle(e.y, 1) * AxisAngle(e.x, 0) * AxisAngle(e.z, 2); }

// Converts to degrees in [0, 360): a quarter turn backwards, -90, comes out as 270.
float Degrees360(double radians) {
  double d = std::fmod(radians / kDegToRad, 360.0);
  if (d < 0) d += 360.0;
  // A hair below a whole turn (rounding of a quaternion round trip) is no turn.
  const float f = static_cast<float>(d);
  return f >= 360.0f ? 0.0f : f;
}

// Reads the angles back from the elements of the rotation matrix that FromEuler's order produces,
// so the two must change together.
Vec3 ToEuler(const Quat& q) {
  const double m12 = 2 * (q.y * q.z - q.w * q.x);
  const double m02 = 2 * (q.x * q.z + q.w * q.y), m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  const double m10 = 2 * (q.x * q.y + q.w * q.z), m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  // Rounding can push the value just past 1, where asin would return NaN.
  const double x = std::asin(std::clamp(-m12, -1.0, 1.0));
  if (std::fabs(m12) > 0.999999) {
    // Looking straight along y: z and y turn about the same axis; all of it goes to y.
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z), m01 = 2 * (q.x * q.y - q.w * q.z);
    return {Degrees360(x), Degrees360(std::atan2(m12 < 0 ? m01 : -m01, m00)), 0};
  }
  return {Degrees360(x), Degrees360(std::atan2(m02, m22)), Degrees360(std::atan2(m10, m11))};
}

}  // namespace

void Transform::SetLocalEulerAngles(Vec3 degrees) {
  rotationX_ = degrees.x;
  rotationY_ = degrees.y;
  rotationZ_ = degrees.z;
}

void Transform::Rotate(Vec3 e) {
  if (rotationX_ == 0 && rotationY_ == 0 && e.x == 0 && e.y == 0) {
    // A turn in the plane: the angle adds up as it is, with no round trip through a quaternion.
    rotationZ_ += e.z;
    return;
  }
  // The new turn stands on the right and so acts first, which makes it a turn about the object's
  // own axes.
  SetLocalEulerAngles(ToEuler(FromEuler(localEulerAngles()) * FromEuler(e)));
}

// Sums the z angles up to the root; the result is not wrapped to 360.
float Transform::rotationZ() const {
  Transform* p = parent();
  return p ? p->rotationZ() + rotationZ_ : rotationZ_;
}

// Multiplies scales axis by axis and leaves rotation out of account.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return localScale_;
  Vec3 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObject()->GetChild(index);
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  GameObject* c = gameObject()->FindChild(path);
  return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

// A parent with a plain Transform also yields the zero rectangle.
Rect RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  RectTransform* prt = p ? p->rectTransform() : nullptr;
  return prt ? prt->rect() : Rect();
}

// With stretched anchors sizeDelta is added to the anchored span: a parent 800 wide, anchors 0 to
// 1 and sizeDelta -20 give 780.
Rect RectTransform::rect() const {
  // Anchors at one point make the size the rectangle's own: the parent's (a walk up to the
  // root) is only needed for stretched anchors.
  Vec2 size = sizeDelta;
  if (anchorMin.x != anchorMax.x || anchorMin.y != anchorMax.y) {
    Rect pr = parentRect();
    size = {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point anchoredPosition is measured from: the pivot's share of the way between the anchors,
// in the parent's local space. In a parent 800 wide with a centred pivot (x from -400), both
// anchors at 1 give x = 400.
Vec2 RectTransform::AnchorReference() const {
  Rect pr = parentRect();
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec3 RectTransform::localPosition() const {
  Vec2 ref = AnchorReference();
  return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition_.z};
}

// Inverse of localPosition(): x and y are stored only as an offset from the anchor reference, so
// later anchor or parent size changes move the object.
void RectTransform::SetLocalPosition(Vec3 p) {
  Vec2 ref = AnchorReference();
  anchoredPosition = {p.x - ref.x, p.y - ref.y};
  localPosition_.z = p.z;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  Affine m = localToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin(), 0});
  out[1] = m.Apply({r.xMin(), r.yMax(), 0});
  out[2] = m.Apply({r.xMax(), r.yMax(), 0});
  out[3] = m.Apply({r.xMax(), r.yMin(), 0});
}

// The axis-aligned box around all four corners, since rotation or negative scale can make any of
// them the extreme one; a rotated rectangle gets a box larger than itself.
Rect RectTransform::worldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vec2::Scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += Vec2::Scale(offset, pivot);
}

// Solves rect() for sizeDelta: a width of 300 in a parent 800 wide with anchors 0 to 1 stores
// -500. Axis 0 is the width, any other value the height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = parentRect();
  if (axis == 0)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

}  // namespace engine
