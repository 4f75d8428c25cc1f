#pragma once
// The main screen's offline-reward entry. Once, when the main screen starts, it decides what
// greets a returning player: the offline-reward panel (whose closing leads on to the day's
// sign-in) or the sign-in straight away. It shows while more than a minute of absence waits
// to be claimed; its tap (a MenuBtn of the template) opens the panel again.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class UIOfflineRewardBtn : public engine::Component {
 public:
  static constexpr const char* kOfflinePanel = "UIOfflineRewardPanel";
  static constexpr const char* kSignInPanel = "UIQitiandengluPanel";
  // Seconds of absence the reward must exceed before anything is offered.
  static constexpr int64_t kMinOfflineSeconds = 60;

  void Start() override;
  void OnDestroy() override;

  void OnRewardGet(const std::string&, const std::string&, const std::string&);
  void CheckOpenOfflineReward();

  // Opens the sign-in when it may pop up by itself: the player is not new in this run and
  // today's reward is open.
  static void OpenSignInWhenDue();

 private:
  void ShowButton();
  bool listening_ = false;
};
