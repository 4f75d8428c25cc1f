#pragma once
// The way into duels: the main-screen button, the duel panel (a container of pages under a tab
// group, without behaviour of its own) and its entry page with the hero's record, today's
// duels left and the start button.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class UIDuiJuePanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIDuiJuePanel";
  static constexpr const char* kPath = "Canvas/OpenPanelMgr/UIDuiJuePanel";
};

class UIDuiJue_InfoPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtDuiJueCnt;
  engine::Ref<engine::Text> txtMyWinRatioCnt;
  engine::Ref<engine::Text> txtReleaseCnt;
  engine::Ref<engine::Text> txtReleaseCHCnt;
  engine::Ref<engine::GameObject> DoneFlag;

  void Init();
  void OnStartFightClick();
  void OnAdsFinish() { StartDuiJueFight(); }
  // Opens the fight panel and closes the duel panel (when it is still there: the advert
  // prompt replaces it).
  static void StartDuiJueFight();

  void Start() override { Init(); }
  void OnDestroy() override;
};

class DuiJueBtn : public engine::Component {
 public:
  void Refresh();
  void OnDuiJueClick();
  void Start() override { Refresh(); }
};
