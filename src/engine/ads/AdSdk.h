#pragma once
// The advertising-mediation SDK as the game sees it: initialisation with an app id, the
// pre-initialisation of mediation networks, and rewarded adverts made from a request, each
// with one listener of eight callbacks. One current instance (the run's desktop stand-in;
// tests put a scripted one in its place with CurrentScope<AdSdk>).
//
// Every callback reaches the listener through the main-thread queue of the world the advert
// was made in (World::Post), never from inside the call that caused it, and is dropped when
// the advert or that world is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace engine {

struct RewardAdRequest {
  std::string placementId;
  std::string userId;
};
// What a show may carry about the advert shown.
struct AdInfo {
  std::string ecpm;
};
struct RewardInfo {
  bool verified = false;
};
struct AdError {
  int code = 0;
  std::string message;
};
// One network of the mediation and the app id it knows this application by.
struct AdNetwork {
  int networkId = 0;
  std::string appId;
};

class RewardAd;

class RewardAdListener {
 public:
  virtual ~RewardAdListener() = default;
  virtual void OnLoad(RewardAd& ad) = 0;
  virtual void OnShow(RewardAd& ad, const std::optional<AdInfo>& info) = 0;
  virtual void OnReward(RewardAd& ad, const RewardInfo& info) = 0;
  virtual void OnClose(RewardAd& ad) = 0;
  virtual void OnError(RewardAd& ad, const AdError& error) = 0;
  virtual void OnClick(RewardAd& ad) = 0;
  virtual void OnVideoEnd(RewardAd& ad) = 0;
  virtual void OnVideoError(RewardAd& ad) = 0;
};

class RewardAd : public std::enable_shared_from_this<RewardAd> {
 public:
  explicit RewardAd(RewardAdRequest request);
  virtual ~RewardAd() = default;
  RewardAd(const RewardAd&) = delete;
  RewardAd& operator=(const RewardAd&) = delete;

  const RewardAdRequest& request() const { return request_; }
  void SetListener(std::shared_ptr<RewardAdListener> listener) { listener_ = std::move(listener); }
  const std::shared_ptr<RewardAdListener>& listener() const { return listener_; }

  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;

 protected:
  // Queues one callback for the main thread (see above).
  void Deliver(std::function<void(RewardAdListener&, RewardAd&)> callback);

 private:
  RewardAdRequest request_;
  std::shared_ptr<RewardAdListener> listener_;
  uint64_t worldId_ = 0;
};

class AdSdk : public CurrentInstance<AdSdk> {
 public:
  virtual ~AdSdk() = default;
  virtual void Init(const std::string& appId) = 0;
  virtual void PreInitNetworks(const std::vector<AdNetwork>& networks) = 0;
  virtual std::shared_ptr<RewardAd> CreateRewardAd(const RewardAdRequest& request) = 0;
};

}  // namespace engine
