/*
 * Captures toasts and queued pop-ups for tests. The toast recorder plants a widget in the scene
 * and swaps three widget hooks for its own, which collect the text and answer with pending. Its
 * destructor puts the earlier hooks back. The pop-up recorder installs nothing and reads the
 * window manager's queues on demand.
 */
#include "support/core/ToastRecorder.h"

#include "core/WidgetHooks.h"
#include "core/WindowsManager.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

ToastRecorder::ToastRecorder() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) {
    canvas = engine::GameObject::Create("Canvas");
    // Only a canvas made here is remembered, so one that was already there survives the
    // destructor.
    canvas_ = canvas;
  }
  widget_ = engine::GameObject::Create("UIMorePiaoZiAddin", canvas);
  widgetRef_ = widget_;
  // Recorders that overlap must end in reverse order, or a hook of a dead one is put back.
  savedIs_ = WidgetHooks::IsToastWidget.Current();
  savedInsert_ = WidgetHooks::InserTip.Current();
  savedRelease_ = WidgetHooks::ReleaseTip.Current();
  WidgetHooks::IsToastWidget.Install([this](engine::GameObject* obj) { return obj == widget_; });
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts_.push_back(tip); });
  WidgetHooks::ReleaseTip.Install([this](engine::GameObject*) { return pending; });
}

ToastRecorder::~ToastRecorder() {
  WidgetHooks::IsToastWidget.Install(savedIs_);
  WidgetHooks::InserTip.Install(savedInsert_);
  WidgetHooks::ReleaseTip.Install(savedRelease_);
  // Gone at the end of the frame, while the world lives.
  if (canvas_.IsLive()) engine::GameObject::Destroy(canvas_);
  else if (widgetRef_.IsLive()) engine::GameObject::Destroy(widgetRef_);
}

PopupRecorder::PopupRecorder() { WindowsManager::ResetInstance(); }
PopupRecorder::~PopupRecorder() { WindowsManager::ResetInstance(); }

// Copies without dequeuing; one max-super and two normal missions give priorities 2, 0, 0.
std::vector<PopupRecorder::Popup> PopupRecorder::Queued() const {
  std::vector<Popup> out;
  WindowsManager& q = WindowsManager::Instance();
  const std::pair<const std::vector<WindowsManager::WindowMission>*, int> queues[] = {
      {&q.windowMaxSuperMissions, 2}, {&q.windowSuperMissions, 1}, {&q.windowNormalMissions, 0}};
  for (const auto& [list, priority] : queues)
    for (const auto& m : *list) out.push_back({static_cast<int>(m.WinMissonType), m.PanelName, m.exValue, priority});
  return out;
}

}  // namespace testing_support
