#pragma once
// The speech bubble of a fight display: fades a line of speech in and out through the canvas
// group on its own object, and hides by itself when its timer (scaled time) runs out.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class DialogBox : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.2f;

  engine::Ref<engine::Text> txtDialog;
  // Seconds left before the bubble hides; 0 or less: it does not hide by itself.
  float hideTimer = 0;

  // The timer is left as it is.
  void Show(const std::string& say);
  // The timer restarts at `waitHideTime` (0: never hides by itself).
  void Show(const std::string& say, float waitHideTime);
  void Hide();
  void Update() override;

 private:
  void FadeTo(float alpha);
  engine::TweenRef fade_;
};
