#pragma once
// The tutorial guide: leads a new player through the guide table's steps, one row each. A
// step points the soft guide at a control and ends by a click on it or by a condition
// counter; an abandoned step restarts its stage. The step reached is saved by the guide
// module, so the tutorial resumes after a restart. Its checks run on unscaled time.
#include <string>

#include "core/EventManager.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class GuidMgr : public engine::Component {
 public:
  static constexpr const char* kPath = "Canvas/RootPanel/GuidMgr";

  engine::Ref<engine::GameObject> GuidChatBox;
  engine::Ref<engine::Text> txtTip;
  int curId = 0;
  float checkShowTimer = 0;
  float checkCD = 0.1f;
  float checkConditionTimer = 0;
  float checkConditionCD = 0.1f;
  float checkHideTipTimer = 0.1f;
  float checkHideTipCD = 0.1f;
  bool guiding = false;
  int hideTipXianzhiId = 0;
  int hideTipXianzhiValue = 0;

  // The guide of the main scene, found at its path and cached while it lives; null without it.
  static GuidMgr* Instance();
  static void ForgetInstance();

  void Init();
  void Clear() { curId = 0; }
  bool IsGuid() const { return curId > 0 && guiding; }
  void OnGuidClick();
  void OnStopGuid();
  bool CheckCondition();
  void CheckShow();
  void CheckHideTip();
  void FormatTip();
  void HideTip();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStartFight(const std::string&, const std::string&, const std::string&);
  void OnExitFight(const std::string&, const std::string&, const std::string&);
  // The step is done: the soft guide moves on and the next step waits for its start.
  void Advance();
  bool listening_ = false;
};
