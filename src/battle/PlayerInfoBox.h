#pragma once
// The hero's info box on the fight view: the attack rate, the weapon's critical chance and
// the name and kind icon of the weapon's martial art. Hidden at first; a tap shows it for
// five seconds of unscaled time, after which it fades in 0.2 s; ShowAlway keeps it.
#include <string>

#include "core/MonoSingle.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

class PlayerInfoBox : public MonoSingle<PlayerInfoBox> {
 public:
  engine::Text* txtWuXueName = nullptr;
  engine::Text* txtFrame = nullptr;
  engine::Text* txtCritical = nullptr;
  engine::Image* imgWuXueType = nullptr;
  float delayHideTimer = 0;
  float delayHideCD = 5;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Tweener tweener;
  engine::Transform* frameTrans = nullptr;
  float frameNormalScale = 1;

  void SetFrame(float frame);
  void RefreshPlayerInfo();
  void Show();
  void ShowAlway();
  void Hide();
  void StartDelayHide() { delayHideTimer = delayHideCD; }
  void ExecuteFrameTween();
  void OnSwtichWuXue(const std::string&, const std::string&, const std::string&);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};
