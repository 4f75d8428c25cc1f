#pragma once
// Records the stacked toasts (GlobalFunc::MorePiaoZi and the toasts built on it) while it
// lives. It puts a stand-in widget "Canvas/UIMorePiaoZiAddin" into the current world, so a
// world must exist (a Harness); its pending count answers what the test sets.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace testing_support {

class ToastRecorder {
 public:
  ToastRecorder();
  ~ToastRecorder();
  ToastRecorder(const ToastRecorder&) = delete;
  ToastRecorder& operator=(const ToastRecorder&) = delete;

  const std::vector<std::string>& toasts() const { return toasts_; }
  void Clear() { toasts_.clear(); }
  // What the widget reports as queued and not yet shown.
  int pending = 0;

 private:
  engine::Ref<engine::GameObject> canvas_;
  engine::GameObject* widget_ = nullptr;
  engine::Ref<engine::GameObject> widgetRef_;
  std::vector<std::string> toasts_;
  std::function<bool(engine::GameObject*)> savedIs_;
  std::function<void(engine::GameObject*, const std::string&)> savedInsert_;
  std::function<int(engine::GameObject*)> savedRelease_;
};

// The pop-ups queued in the pop-up queue, most urgent queue first; the queue starts empty
// and is emptied again at the end.
class PopupRecorder {
 public:
  struct Popup {
    int type;
    std::string panel;
    std::string exValue;
    int priority;
  };
  PopupRecorder();
  ~PopupRecorder();
  std::vector<Popup> Queued() const;
};

}  // namespace testing_support
