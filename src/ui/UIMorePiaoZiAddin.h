#pragma once
// The stacked toast, the child "UIMorePiaoZiAddin" of "Canvas": texts shown as small cards one
// after another, at least 0.1 s apart, in the order received. A card grows in, fades in,
// stays, fades out and is parked in the pool "UIMorePiaoZi".
#include <deque>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"

class UIMorePiaoZiAddin : public engine::Component {
 public:
  static constexpr const char* kPoolName = "UIMorePiaoZi";
  static constexpr float kGap = 0.1f;

  std::shared_ptr<engine::TemplateAsset> strTipPref;
  engine::Ref<engine::GameObject> parent;
  std::deque<std::string> tipQue;
  bool isRun = false;
  float timer = 0;

  void InserTip(const std::string& tip);
  // Texts queued and not yet shown.
  int ReleaseTip() const { return static_cast<int>(tipQue.size()); }
  void ShowTip(const std::string& tip);

  void Update() override;
};
