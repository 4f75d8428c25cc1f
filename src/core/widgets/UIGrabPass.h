#pragma once
// The backdrop behind a blurred panel (template "UIGrabPassPanel"). Two frames after it starts
// it shows its picture and lets its appearance animation run; the animation's end calls
// RunFinish, which runs the opener's finish call and hides the objects the backdrop now
// covers. Those objects come back when the backdrop is switched off or destroyed.
// Stand-in of the shared widget until the interface layer supplies its own, which also takes
// the blurred picture of the screen.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class RawImage;
}

class UIGrabPass : public engine::Component {
 public:
  float blurredResolutionScale = 0.3f;
  engine::RawImage* m_RawImage = nullptr;
  int m_FrameCount = 0;
  bool isOver = false;
  std::function<void()> finishCall;
  std::vector<engine::Ref<engine::GameObject>> hideList;

  void AddHideList(engine::GameObject* obj) { hideList.emplace_back(obj); }
  void SetFinishCall(std::function<void()> finiCall) { finishCall = std::move(finiCall); }
  void RunFinish();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowHidden();
};
