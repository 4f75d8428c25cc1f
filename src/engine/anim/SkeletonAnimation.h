#pragma once
// Skeleton components: SkeletonAnimation for scene objects, SkeletonGraphic for elements of
// the UI. Both play clips of their skeleton data on an animation state; the clock is scaled
// frame time times `timeScale` (times the state's and the entry's own), so a global time
// scale of 0 freezes them. They step only while enabled and active.
//
// Until real skeleton art exists a SkeletonGraphic draws, in sibling order, a placeholder
// figure over its rectangle: a rounded box in a colour made from its skeleton data and skin,
// labelled with them and the clip playing, tinted by the skeleton's tint and the element's
// colour and faded by canvas groups. Skeleton data may ask that an ended one-shot clip draws
// nothing (effects that are over).
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The skeleton and animation state shared by both components.
class SkeletonPlayer : public IAnimated {
 public:
  std::shared_ptr<SkeletonData> skeletonDataAsset;
  std::string initialSkinName;    // set when the skeleton is made, if not empty
  std::string startingAnimation;  // set on track 0 when the skeleton is made, if not empty
  bool startingLoop = false;
  float timeScale = 1;

  // Null until the component has skeleton data: a template's data is used when the
  // component wakes; code that adds the component sets the data and calls Initialize(true).
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* animationState() const { return state_.get(); }
  SkeletonData* skeletonData() const { return skeletonDataAsset.get(); }
  bool valid() const { return state_ != nullptr; }
  // Makes the skeleton and its state from `skeletonDataAsset`; again with `overwrite`.
  void Initialize(bool overwrite = false);

  void AnimationStep(float dt, float udt) override;

 protected:
  // The object path for log lines.
  virtual std::string SkeletonWhere() const = 0;

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::shared_ptr<AnimationState> state_;
};

class SkeletonAnimation : public Component, public SkeletonPlayer {
 public:
  void Awake() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::string SkeletonWhere() const override;
};

class SkeletonGraphic : public MaskableGraphic, public SkeletonPlayer {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  void Awake() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;

  // What the placeholder figure shows: whether it shows at all (not while an ended one-shot
  // asks to vanish), the name its colour comes from, its label and its tint.
  bool FigureVisible() const;
  std::string FigureName() const;
  std::string FigureLabel() const;
  Color FigureTint() const;

  // The placeholder figure, as missing art of the figure's name with its own label.
  void AddDrawItems(DrawList& out) override;

 protected:
  std::string SkeletonWhere() const override;

 private:
  // What the last draw list points to; kept until the next one.
  std::string drawnName_, drawnLabel_;
};

}  // namespace engine
