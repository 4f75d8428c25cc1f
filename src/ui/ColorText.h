#pragma once
// Colours a text element for prices and labels: its own starting colour, lacking red, gain
// green and the grey of a disabled button. It takes its text and colours on waking, or at the
// first call when that comes earlier (an owner may call it before it has woken).
#include <string>

#include "core/EQuality.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class ColorText : public engine::Component {
 public:
  engine::Ref<engine::Text> TXT;
  engine::Color originColor;
  engine::Color lackColor;
  engine::Color additiveColor;
  engine::Color grayColor;

  void Awake() override { InitColor(); }

  void SetNumberColor(long long curNum, long long needNum) { SetNumberColor(curNum >= needNum); }
  void SetNumberColor(bool isEnough);
  void SetAdditiveColor();
  void SetBtnTextGray(bool isGray);
  // Black whatever the quality: the name texts carry their quality in colour tags.
  void SetNameQualityColor(EQuality quality);
  void SetBtnText(const std::string& txt);

 private:
  void InitColor();
  void Apply(engine::Color c);
  bool inited_ = false;
};
