#include "channel/AppLifecycleListener.h"

#include "channel/Chuanshanjia.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT_NAMED(corvane::AppLifecycleListener, "AppLifecycleListener", engine::Component) {}

namespace corvane {

void AppLifecycleListener::Init(Chuanshanjia* plat) {
  _platform = plat;
  platformAlive_ = plat ? plat->AliveToken() : std::weak_ptr<bool>();
}

Chuanshanjia* AppLifecycleListener::Platform() const { return platformAlive_.lock() ? _platform : nullptr; }

void AppLifecycleListener::Awake() {
  engine::Ref<AppLifecycleListener> self(this);
  listenerId_ = engine::AppEvents::AddListener([self](engine::AppEvent e) {
    if (self) self->OnAppEvent(e);
  });
}

void AppLifecycleListener::OnDestroy() {
  if (listenerId_ && engine::AppEvents::Exists()) engine::AppEvents::RemoveListener(listenerId_);
  listenerId_ = 0;
}

void AppLifecycleListener::OnAppEvent(engine::AppEvent event) {
  if (event == engine::AppEvent::Pause) {
    engine::Log::Debug("游戏进入后台");
    if (Chuanshanjia* p = Platform()) p->OnHide();
    engine::HostDone done = engine::HostBridge::Current().CallEventClass("OnApplicationPause");
    if (!done) engine::Log::Debug("EventPoint.OnApplicationPause failed: " + done.error);
  } else if (event == engine::AppEvent::Resume) {
    // A second resume before the first has run restarts the wait: the layer only needs to
    // hear of the return to the foreground once.
    refreshAdsIn_ = 0.5f;
  }
}

void AppLifecycleListener::Update() {
  if (refreshAdsIn_ <= 0) return;
  // Scaled time: while the time scale is 0 the resume waits.
  refreshAdsIn_ -= engine::Time::deltaTime();
  if (refreshAdsIn_ <= 0) {
    refreshAdsIn_ = 0;
    RefreshAds();
  }
}

void AppLifecycleListener::RefreshAds() {
  engine::Log::Debug("游戏返回前台");
  if (Chuanshanjia* p = Platform()) p->OnShow();
}

}  // namespace corvane
