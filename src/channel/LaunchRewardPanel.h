#pragma once
// What the side-bar and home-screen reward panels share: three exclusive states (go there,
// claim, claimed), the 100000-silver claim with its toast, and the dark mask of the guide.
#include <cstdint>

#include "engine/scene/GameObject.h"

namespace corvane {

class LaunchRewardPanel : public engine::Component {
 public:
  static constexpr int32_t kRewardSilver = 100000;

  engine::Ref<engine::GameObject> SkipBtn;   // template
  engine::Ref<engine::GameObject> useOk;     // template
  engine::Ref<engine::GameObject> AwardBtn;  // template
  bool isGuideShow = false;

  void Start() override { ResetInit(); }
  virtual void ResetInit() = 0;
  void DeleteMy();
  void SetMaskNoBlur();

 protected:
  // Shows exactly one of the three: the way there, the claim, or the claimed mark.
  void ShowState(bool showGo, bool canClaim);
  // Pays the silver when the module granted the claim; the panel closes either way.
  void FinishClaim(bool granted);
};

}  // namespace corvane
