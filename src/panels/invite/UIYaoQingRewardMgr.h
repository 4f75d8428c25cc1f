#pragma once
// The main screen's invitation entry: shown where the platform offers invitations, before
// the cut-off date and while a stage is left; its menu button opens the invitation panel.
#include <string>

#include "engine/scene/GameObject.h"

class UIYaoQingRewardMgr : public engine::Component {
 public:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void OnYaoQingRewardGet(const std::string&, const std::string&, const std::string&);

 private:
  bool listening_ = false;
};
