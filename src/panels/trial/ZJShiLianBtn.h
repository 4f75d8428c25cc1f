#pragma once
// The trial bosses' main-screen entry: hidden until the first full clear, then today's boss
// (name and head at full size) or, on a day without a boss, the time until the next boss opens
// (smaller, with a clock flag). The menu button on the same object opens the trial panel.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ZJShiLianBtn : public engine::Component {
 public:
  static constexpr float kBossScale = 1;
  static constexpr float kWaitScale = 0.8f;
  static constexpr float kBGWidth = 315;

  engine::Ref<engine::GameObject> CtrlShow;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Image> imgHead;
  engine::Ref<engine::GameObject> timeFlag;
  engine::Ref<engine::RectTransform> BG;

  int countTime = 0;
  float timer = 0;
  float cd = 1;
  engine::Vec2 bgSize;

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Refresh();
  void OnSwitchBoss(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void OnFlushLevel(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void FormatTime();

 private:
  bool listening_ = false;
  int shownTime_ = -1;  // the value txtTime shows; an unchanged second is not rewritten
};
