#pragma once
// Price buttons. UIResumeButton shows a price against what the player holds and greys itself
// when it is not enough; UIGrayButton swaps its own sprite for the common grey one.
#include <gmpxx.h>

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/ColorText.h"

class UIResumeButton : public engine::Component {
 public:
  engine::Ref<engine::Text> txtResume;  // carries a ColorText
  engine::Ref<ColorText> txtBtn;
  engine::Ref<engine::Image> imgBtn;
  std::shared_ptr<engine::Sprite> graySprite;
  std::shared_ptr<engine::Sprite> normalSprite;
  engine::Ref<engine::Button> btn;

  void InitResume(const mpz_class& resume, const mpz_class& curValue);
  void SetBtnText(const std::string& txt);
  void SetGray(bool isEnough, bool isControlInteractable);
  void RefreshCurState() {}
};

class UIGrayButton : public engine::Component {
 public:
  static constexpr const char* kGraySprite = "Atlas/ui_common.spriteatlas[anniu-hui].sprite";

  std::shared_ptr<engine::Sprite> normalSprite;
  engine::Ref<engine::Image> imgBtn;
  engine::Ref<ColorText> colorText;

  void Awake() override;
  void Refresh(bool isGray, bool isControlInteract);

 private:
  // A grey sprite that arrives after the button was made normal again is dropped.
  int refreshSerial_ = 0;
};
