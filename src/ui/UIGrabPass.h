#pragma once
// The backdrop behind a blurred panel (template "UIGrabPassPanel"). When it starts it takes a
// screen-sized texture and switches the grab pass of the render pipeline on (a class-wide
// count keeps it on while any backdrop still needs a picture); one frame later it copies the
// blurred picture the pass published into its texture and shows it; one frame after that it
// releases its share of the grab pass and lets its fade-in run. The fade-in's end calls
// RunFinish: the opener's finish call, then the objects the picture now covers are switched
// off. They come back, and the texture and the share of the pass go, when the backdrop is
// switched off or destroyed, whenever that happens.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class RawImage;
class RenderTexture;
}  // namespace engine

class UIGrabPass : public engine::Component {
 public:
  float blurredResolutionScale = 0.3f;
  std::shared_ptr<engine::RenderTexture> grabPassRenderTexture;
  engine::RawImage* m_RawImage = nullptr;
  // Backdrops whose picture is still being taken.
  static inline int s_GrabPassObjectCount = 0;
  int m_FrameCount = 0;
  // Starts closed: a backdrop that never started holds no share of the grab pass.
  bool m_IsClosed = true;
  bool isOver = false;
  std::function<void()> finishCall;
  std::vector<engine::Ref<engine::GameObject>> hideList;

  void AddHideList(engine::GameObject* obj) { hideList.emplace_back(obj); }
  void SetFinishCall(std::function<void()> finiCall) { finishCall = std::move(finiCall); }
  void RunFinish();
  // Gives up this backdrop's share of the grab pass, once.
  void CloseUIGrabPass();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Restore();
};
