#pragma once
// The desktop's stand-in for the advertising-mediation SDK. Timings run on unscaled time, so
// headless runs are repeatable and a paused game (time scale 0) still sees its advert end:
//   ads.loadSeconds (1)   a load completes this long after it starts
//   ads.showSeconds (2)   a show reports show (eCPM ads.ecpm), then this long later the
//                         reward, verified, then close
//   ads.ecpm ("0")        the eCPM text of the advert info of a show (the shipped
//                         settings say "10")
//   ads.outcome ("")      another ending for automation: "close" (closed without reward),
//                         "error", "videoError", or "noFill" (a load never completes)
// The settings are read when a load or a show starts. In the window a full-screen cover lies
// over the game while the video runs (dark, "广告" and the seconds left) and takes the taps;
// headless nothing is drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"

namespace engine {

class World;
class DesktopRewardAd;

class DesktopAdSdk : public AdSdk {
 public:
  DesktopAdSdk(World& world, bool drawCover);
  ~DesktopAdSdk() override;

  void Init(const std::string& appId) override;
  void PreInitNetworks(const std::vector<AdNetwork>& networks) override;
  std::shared_ptr<RewardAd> CreateRewardAd(const RewardAdRequest& request) override;

  const std::string& appId() const { return appId_; }
  // Loads an advert of its own and shows it once loaded, for automation without the game.
  void PlayForAutomation();
  // The state of the adverts alive, for automation: "idle", "loading", "ready", "showing".
  std::vector<std::string> AdStates() const;

  static constexpr const char* kCoverName = "AdCover";

 private:
  void Tick();

  World& world_;
  int system_ = 0;
  bool drawCover_;
  std::string appId_;
  std::vector<std::weak_ptr<DesktopRewardAd>> ads_;
  std::shared_ptr<RewardAd> automationAd_;
};

}  // namespace engine
