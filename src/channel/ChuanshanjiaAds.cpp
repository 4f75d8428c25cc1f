// The channel layer's rewarded video: the request, the advert object and its listener, the
// boss-burst pause and the eCPM report of each show.
#include <nlohmann/json.hpp>

#include "channel/Chuanshanjia.h"
#include "channel/DeviceIdentity.h"
#include "core/GlobalFunc.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace corvane {
namespace {
// The advert object as made by the first load; `rewardAd` only once the SDK has loaded it.
std::shared_ptr<engine::RewardAd> g_advert;
}  // namespace

// The SDK's callbacks arrive on the main thread (the SDK posts them there). A callback for a
// layer that is gone does nothing.
class Chuanshanjia::RewardVideoAdListener : public engine::RewardAdListener {
 public:
  explicit RewardVideoAdListener(Chuanshanjia* layer) : layer_(layer), alive_(layer->AliveToken()) {}

  void OnLoad(engine::RewardAd& ad) override { rewardAd = ad.shared_from_this(); }
  void OnShow(engine::RewardAd&, const std::optional<engine::AdInfo>& info) override {
    if (Layer()) layer_->OnAdShow(info);
  }
  void OnReward(engine::RewardAd& ad, const engine::RewardInfo& info) override {
    if (Layer()) layer_->OnAdReward(ad, info);
  }
  void OnClose(engine::RewardAd&) override { GlobalFunc::ADSResume(); }
  void OnError(engine::RewardAd&, const engine::AdError& error) override {
    engine::Log::Debug("RewardVideoAd onError code:" + std::to_string(error.code) + " message:" + error.message);
    GlobalFunc::ADSResume();
  }
  void OnClick(engine::RewardAd&) override {}
  void OnVideoEnd(engine::RewardAd&) override {}
  void OnVideoError(engine::RewardAd&) override { GlobalFunc::ADSResume(); }

 private:
  bool Layer() const { return !alive_.expired(); }
  Chuanshanjia* layer_;
  std::weak_ptr<bool> alive_;
};

std::shared_ptr<engine::RewardAd> Chuanshanjia::AdvertObject() { return g_advert; }

void Chuanshanjia::ClearAdvertState() {
  rewardAd.reset();
  g_advert.reset();
  rewardAdFinishCall = nullptr;
  _adsScene.clear();
  _adsSceneEx.clear();
}

void Chuanshanjia::PlayAds(const Action& call, const std::string& adsScene, const std::string& adsSceneEx) {
  rewardAdFinishCall = call;
  _adsScene = adsScene;
  _adsSceneEx = adsSceneEx;
  ShowRewardAd();
}

void Chuanshanjia::ShowRewardAd() {
  if (rewardAd && rewardAd->IsReady()) {
    rewardAd->Show();
    return;
  }
  LoadRewardAd();
  GlobalFunc::MorePiaoZi(kNotReadyTip);
}

void Chuanshanjia::LoadRewardAd() {
  if (AdsCodeId.empty()) return;
  if (!g_advert) {
    engine::AdSdk* sdk = engine::AdSdk::Find();
    if (!sdk) {
      engine::Log::Debug("LoadRewardAd: no advertising SDK in this run");
      return;
    }
    // The user id is the Android id stored now: a fresh install asks before consent has
    // stored one, and keeps the empty id for the life of the process.
    g_advert = sdk->CreateRewardAd(engine::RewardAdRequest{AdsCodeId, GetAndroidID()});
    g_advert->SetListener(std::make_shared<RewardVideoAdListener>(this));
  }
  g_advert->Load();
}

void Chuanshanjia::InitMediationSdk() {
  if (AppId.empty()) return;
  if (engine::AdSdk* sdk = engine::AdSdk::Find()) sdk->Init(AppId);
}

void Chuanshanjia::PreInitAdNetworks() {
  if (GroMoreId.empty()) return;
  if (engine::AdSdk* sdk = engine::AdSdk::Find()) sdk->PreInitNetworks({{22, GroMoreId}, {9, AppId}});
}

void Chuanshanjia::InitAdSdk() {
  PlatformAddin* addin = PlatformMgr::HasInstance() ? PlatformMgr::Instance().GetAddin() : nullptr;
  if (addin) addin->gameObject()->AddComponent<OAIDHelper>();
  else engine::Log::Debug("InitAdSdk: no platform scene object; the OAID is not read");
  LoadRewardAd();
}

void Chuanshanjia::OnAdShow(const std::optional<engine::AdInfo>& info) {
  if (_adsScene == kBossBurstScene) GlobalFunc::ADSPause();
  const std::string ecpm = info ? info->ecpm : "0";
  engine::Log::Debug("ecpm:" + ecpm);
  if (channel_bi == Channel_BI::ostrel) {
    nlohmann::ordered_json param;
    param["ecpm"] = ecpm;
    param["type"] = "rewarded";
    const std::string text = param.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Posts run side by side: the second goes out on the first's answer (whatever it is), so
    // the back end sees them in this order.
    OstrelPostEvent("_qz_show_rewarded", "", "",
                    [this, text](const std::string&) { OstrelPostEvent("_qz_show_ad", text, "", nullptr); });
  } else {
    AdEcpmDYGame(ecpm, "rewarded");
  }
}

void Chuanshanjia::OnAdReward(engine::RewardAd& ad, const engine::RewardInfo& info) {
  engine::Log::Debug(std::string("RewardVideoAd onRewardVerify verify:") + (info.verified ? "true" : "false") +
                     " placement:" + ad.request().placementId);
  // The reward pays whatever the flag says. One reward per request: the call is spent here, so
  // an SDK that reports the reward twice pays once.
  Action call = std::move(rewardAdFinishCall);
  rewardAdFinishCall = nullptr;
  if (call) call();
}

void Chuanshanjia::AdEcpmDYGame(const std::string& ecpm, const std::string&) {
  const std::string body =
      IntegrationDic({{"app_id", RankAppKey}, {"user_id", GetDyGameUserid()}, {"type", "1"}, {"ecpm", ecpm}});
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/show-ecpm", body, nullptr);
}

std::string Chuanshanjia::IntegrationDic(const std::vector<std::pair<std::string, std::string>>& dic) {
  // Written by the JSON writer, so a quote or backslash in a value stays inside its string.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [k, v] : dic) object[k] = v;
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace corvane
