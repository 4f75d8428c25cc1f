#pragma once
// Forwards the application's pause and resume (engine::AppEvents) to the channel layer: the
// pause at once, the resume 0.5 s of scaled time later.
#include <memory>

#include "engine/platform/AppEvents.h"
#include "engine/scene/Component.h"

namespace corvane {

class Chuanshanjia;

class AppLifecycleListener : public engine::Component {
 public:
  // The layer it reports to (the platform facade's, which lives for the process).
  Chuanshanjia* _platform = nullptr;

  void Init(Chuanshanjia* plat);
  // The resume step: "游戏返回前台", then the layer's OnShow.
  void RefreshAds();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Scaled seconds until RefreshAds; 0: none pending.
  float refreshAdsIn() const { return refreshAdsIn_; }

 private:
  void OnAppEvent(engine::AppEvent event);
  Chuanshanjia* Platform() const;

  int listenerId_ = 0;
  float refreshAdsIn_ = 0;
  std::weak_ptr<bool> platformAlive_;
};

}  // namespace corvane
