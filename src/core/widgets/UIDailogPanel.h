#pragma once
// The confirm dialog (panel "DailogPanel"): a title, a message, a confirm and a cancel button.
// Stand-in of the shared widget until the interface layer supplies its own.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
class Sprite;
}  // namespace engine

class UIDailogPanel : public engine::Component {
 public:
  engine::Text* Title = nullptr;
  engine::Text* Ps = nullptr;
  engine::Text* QuerenShow = nullptr;
  engine::Text* CancelShow = nullptr;
  engine::GameObject* ConfirmBtn = nullptr;
  engine::GameObject* CancelBtn = nullptr;
  std::shared_ptr<engine::Sprite> redSprite;
  std::shared_ptr<engine::Sprite> yellowSprite;
  std::function<void()> _finishCall;
  std::function<void()> _CancelCall;

  void SetTitle(const std::string& sTitle);
  void SetPs(const std::string& sPs);
  void SetQuerenShow(const std::string& Show_);
  void SetCancelShow(const std::string& Show_);
  void SwitchBtnBg();
  void SetCancelBtnActive(bool isShowCancel);
  void SetFinishCall(std::function<void()> act) { _finishCall = std::move(act); }
  void SetCancelCall(std::function<void()> act) { _CancelCall = std::move(act); }
  void OkCall();
  void CanelCall();

  void OnDestroy() override;
};
