#pragma once
// The advert prompt: offers a rewarded advert where the player lacks silver or wants an
// extra. The advert button's finish event calls OnAdsFinish; a cancelled or failed advert
// notifies nothing, so the prompt stays open.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIAdsButton.h"

class UIAdsTipPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtContent;
  engine::Ref<engine::Text> txtCancel;
  engine::Ref<engine::Text> txtAdsBtn;
  engine::Ref<UIAdsButton> ads;
  std::function<void()> cancelCallback;
  std::function<void()> adsFinish;

  void Init(const std::string& content, const std::string& adsName, const std::string& adsExName,
            const std::string& title, const std::string& cancelBtn, const std::string& adsBtn,
            std::function<void()> cancelCallback_, std::function<void()> adsFinish_);
  // Cancel: the cancel action, then the closing animation (DelayDelete).
  void OnCancelClick();
  // The advert's reward: the reward action, then the prompt goes at once.
  void OnAdsFinish();

 private:
  bool closing_ = false;
};
