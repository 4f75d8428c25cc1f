#pragma once
// The confirm dialog (panel "DailogPanel", a child of "Canvas"): a title, a message, a confirm
// and a cancel button. Opened only through GlobalFunc::ShowDialogPanel, one at a time.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
class Sprite;
}  // namespace engine

struct DialogRequest;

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
  // Confirm: runs the confirm action once, then the dialog goes at once. Without an action
  // nothing is confirmed: an error, and the dialog stays.
  void OkCall();
  void CanelCall();

  // What ShowDialogPanel hands a freshly placed dialog, in the order the dialog expects.
  void Setup(const DialogRequest& request);

  void OnDestroy() override;

 private:
  bool closing_ = false;
};
