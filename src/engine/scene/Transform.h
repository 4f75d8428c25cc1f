#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Placement of a GameObject: local position, rotation (degrees) and scale. Drawing is flat:
// only the rotation about z turns what is drawn; the angles about x and y are kept for code
// that turns objects about their own axes. The hierarchy itself lives in GameObject; the
// calls here forward to it.
class Transform : public Component {
 public:
  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  float localRotationZ() const { return rotationZ_; }
  void SetLocalRotationZ(float degrees) { rotationZ_ = degrees; }
  // Euler angles in degrees, applied about z, then x, then y.
  Vec3 localEulerAngles() const { return {rotationX_, rotationY_, rotationZ_}; }
  void SetLocalEulerAngles(Vec3 degrees);
  // Turns the object by `eulerDegrees` about its own axes (after its present rotation).
  void Rotate(Vec3 eulerDegrees);

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotationZ() const;  // world rotation
  Vec3 lossyScale() const;
  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().Apply(world); }

  // Hierarchy (forwarded to the GameObject).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name or a relative path "A/B"; finds inactive objects too.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

 protected:
  Vec3 localPosition_;
  Vec3 localScale_ = Vec3::One();
  float rotationZ_ = 0;
  float rotationX_ = 0, rotationY_ = 0;
};

// Placement of a UI element inside its parent's rectangle.
class RectTransform : public Transform {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition;

  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 p) override;

  // The rectangle in local space: its lower-left corner is -pivot * size.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Rectangle of the parent in the parent's local space (a zero rectangle without one).
  Rect parentRect() const;
  // Corners of the rectangle in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec3 out[4]) const;
  Rect worldRect() const;

  Vec2 offsetMin() const { return anchoredPosition - Vec2::Scale(sizeDelta, pivot); }
  Vec2 offsetMax() const { return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Fills the parent: anchors 0..1 and zero offsets.
  void StretchToParent();

 private:
  Vec2 AnchorReference() const;
};

}  // namespace engine
