#pragma once
// An advertising SDK that plays scripted sequences for as long as it lives. Each advert
// records its loads and shows; a load reports load when `fills` (the advert then turns
// ready); a show spends the ready advert and does nothing else until the test plays the
// steps it wants (Play), each reaching the listener through the main-thread queue as the
// real SDK's callbacks do. Make it after the run (Harness) and drop it before.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"

namespace testing_support {

struct FakeAdStep {
  enum Kind { Show, Reward, Close, Error, Click, VideoEnd, VideoError } kind;
  std::optional<std::string> ecpm;  // Show: the advert info's eCPM; nothing: no info
  bool verified = true;             // Reward

  static FakeAdStep ShowWith(std::string ecpm) { return {Show, std::move(ecpm)}; }
  static FakeAdStep ShowWithoutInfo() { return {Show, std::nullopt}; }
  static FakeAdStep RewardVerified(bool verified = true) { return {Reward, std::nullopt, verified}; }
  static FakeAdStep Closed() { return {Close}; }
  static FakeAdStep Failed() { return {Error}; }
  static FakeAdStep Clicked() { return {Click}; }
  static FakeAdStep VideoEnded() { return {VideoEnd}; }
  static FakeAdStep VideoFailed() { return {VideoError}; }
};

class FakeRewardAd : public engine::RewardAd {
 public:
  using engine::RewardAd::RewardAd;

  bool fills = true;
  int loads = 0, shows = 0;
  bool ready = false;

  void Load() override {
    ++loads;
    if (!fills) return;
    Deliver([](engine::RewardAdListener& l, engine::RewardAd& ad) {
      static_cast<FakeRewardAd&>(ad).ready = true;
      l.OnLoad(ad);
    });
  }
  bool IsReady() const override { return ready; }
  void Show() override {
    ++shows;
    ready = false;
  }

  // Queues the steps in order; they arrive in the next completion phase.
  void Play(const std::vector<FakeAdStep>& steps) {
    for (const FakeAdStep& s : steps)
      Deliver([s](engine::RewardAdListener& l, engine::RewardAd& ad) {
        switch (s.kind) {
          case FakeAdStep::Show:
            l.OnShow(ad, s.ecpm ? std::optional<engine::AdInfo>(engine::AdInfo{*s.ecpm}) : std::nullopt);
            break;
          case FakeAdStep::Reward: l.OnReward(ad, engine::RewardInfo{s.verified}); break;
          case FakeAdStep::Close: l.OnClose(ad); break;
          case FakeAdStep::Error: l.OnError(ad, engine::AdError{40020, "scripted error"}); break;
          case FakeAdStep::Click: l.OnClick(ad); break;
          case FakeAdStep::VideoEnd: l.OnVideoEnd(ad); break;
          case FakeAdStep::VideoError: l.OnVideoError(ad); break;
        }
      });
  }
};

class FakeAdSdk : public engine::AdSdk {
 public:
  FakeAdSdk() : scope_(*this) {}

  // Whether the adverts made from now on fill their loads.
  bool fills = true;
  // Every call as "Init APPID", "PreInitNetworks (ID, APPID)...", "CreateRewardAd PLACEMENT USER".
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<FakeRewardAd>> ads;

  void Init(const std::string& appId) override { calls.push_back("Init " + appId); }
  void PreInitNetworks(const std::vector<engine::AdNetwork>& networks) override {
    std::string c = "PreInitNetworks";
    for (const auto& n : networks) c += " (" + std::to_string(n.networkId) + ", " + n.appId + ")";
    calls.push_back(c);
  }
  std::shared_ptr<engine::RewardAd> CreateRewardAd(const engine::RewardAdRequest& request) override {
    calls.push_back("CreateRewardAd " + request.placementId + " " + request.userId);
    auto ad = std::make_shared<FakeRewardAd>(request);
    ad->fills = fills;
    ads.push_back(ad);
    return ad;
  }
  FakeRewardAd* last() { return ads.empty() ? nullptr : ads.back().get(); }

 private:
  engine::CurrentScope<engine::AdSdk> scope_;
};

}  // namespace testing_support
