#pragma once
// The settings panel: the sound and music switches of the settings module, the player's
// platform id with its copy button, and three hidden developer gestures on template controls
// that show nothing (clear all progress, the martial-arts developer hook, the rebirth).
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UISetupPanel : public engine::Component {
 public:
  // Taps after which the gestures act: the clear gesture from the 31st tap, the two others
  // once their shared count exceeds these.
  static constexpr int32_t kClearTaps = 30;
  static constexpr int32_t kAdd10YiTaps = 15;
  static constexpr int32_t kRestartTaps = 5;

  engine::Ref<engine::GameObject> CloseSoundBtn;
  engine::Ref<engine::GameObject> OpenSoundBtn;
  engine::Ref<engine::GameObject> CloseMusicBtn;
  engine::Ref<engine::GameObject> OpenMusicBtn;
  engine::Ref<engine::Text> txtOpenId;
  int32_t testCntAdd = 0;
  int32_t testJinbi = 0;

  void Start() override;
  void ResetInit();
  void ShowOpenId();
  void CloseSound();
  void OpenSound();
  void CloseMusic();
  void OpenMusic();
  void CopyId();
  void DeleteMyAllData();
  void Add10Yi();
  void RestartGame();
  // The close control of the template: the panel goes at once.
  void Close();

 private:
  // The gestures wipe or rebuild progress: they are a developer's tool and act only where
  // the platform reports developer mode.
  static bool IsDeveloper();
};
