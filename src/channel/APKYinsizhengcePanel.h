#pragma once
// The consent panel of the first start: the privacy policy and the user agreement, accepted or
// refused. Accepting stores the consent flag and starts the SDK; refusing quits the game.
#include "engine/scene/Component.h"

namespace corvane {

class APKYinsizhengcePanel : public engine::Component {
 public:
  static constexpr const char* YingsiZhengceKey = "YingsiZhengceKey";

  void Start() override;
  // The user agreement and the privacy policy in the system's browser.
  void Yonghuxieyi();
  void Yingsi();
  void NoBtn();
  void YesBtn();
};

}  // namespace corvane
