/*
 * Plays rewarded adverts by countdown instead of by network. The SDK object hooks a per-frame
 * system into its world and passes the unscaled frame time to every advert still alive; each
 * advert counts down its load and its show and queues the matching listener callbacks. The SDK
 * holds the adverts it hands out only weakly, so their owners decide how long they live, except
 * for the one it keeps for automation. While a show runs, an optional cover is drawn above the
 * game, and it is removed when the show ends or the advert is destroyed.
 */
#include "engine/ads/DesktopAdSdk.h"

#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Reads a duration from the settings. Without settings, or with a negative, infinite or NaN value,
// the fallback is used; 0 is accepted and makes the countdown end on the next tick.
double SettingSeconds(const char* key, double fallback) {
  if (!Settings::Exists()) return fallback;
  double v = Settings::Current().GetDouble(key, fallback);
  if (!std::isfinite(v) || v < 0) {
    Log::Warning(std::string("Setting ") + key + " is not a number of seconds of 0 or more; " +
                 std::to_string(fallback) + " s instead");
    return fallback;
  }
  return v;
}

std::string SettingText(const char* key, const std::string& fallback) {
  return Settings::Exists() ? Settings::Current().GetString(key, fallback) : fallback;
}

enum class Ending { Reward, Close, Error, VideoError };

// Maps the outcome text to the way a show ends. "noFill" counts as a reward here because it acts
// on loads: an advert already loaded when the setting changes to it still plays to its reward.
Ending EndingOf(const std::string& outcome) {
  if (outcome == "close") return Ending::Close;
  if (outcome == "error") return Ending::Error;
  if (outcome == "videoError") return Ending::VideoError;
  if (!outcome.empty() && outcome != "noFill")
    Log::Warning("Setting ads.outcome \"" + outcome + "\" is not close, error, videoError or noFill; the video rewards");
  return Ending::Reward;
}

}  // namespace

// One advert as three flags and two countdowns. Loading and showing are independent, so the next
// load may start and even finish during a show; IsReady then stays false until that show is over.
class DesktopRewardAd : public RewardAd {
 public:
  DesktopRewardAd(RewardAdRequest request, bool drawCover) : RewardAd(std::move(request)), drawCover_(drawCover) {}
  ~DesktopRewardAd() override { RemoveCover(); }

  void Load() override {
    // A load already under way completes as it would.
    if (loading_) return;
    loading_ = true;
    // Infinity minus any frame time is still infinity, so a "noFill" load never completes. The
    // advert stays in loading, and later Load calls return early even if the setting has changed
    // by then.
    loadLeft_ = SettingText("ads.outcome", "") == "noFill" ? std::numeric_limits<double>::infinity()
                                                           : SettingSeconds("ads.loadSeconds", 1);
  }

  bool IsReady() const override { return loaded_ && !showing_; }

  void Show() override {
    if (!IsReady()) {
      Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnError(ad, AdError{-1, "no advert is loaded"}); });
      return;
    }
    // A shown advert is spent: the next show needs another load.
    loaded_ = false;
    // Duration and ending are fixed here, so a settings change during the video affects only the
    // next show.
    showing_ = true;
    showLeft_ = SettingSeconds("ads.showSeconds", 2);
    ending_ = EndingOf(SettingText("ads.outcome", ""));
    AdInfo info{SettingText("ads.ecpm", "0")};
    Deliver([info](RewardAdListener& l, RewardAd& ad) { l.OnShow(ad, info); });
    ShowCover();
  }

  // One frame of unscaled time.
  void Tick(double dt) {
    // With a load time of 1 s and frames of 0.25 s, the fourth tick completes the load. OnLoad is
    // only queued, so a listener that calls Show from it does so after this tick's work on the
    // advert.
    if (loading_) {
      loadLeft_ -= dt;
      if (loadLeft_ <= 0) {
        loading_ = false;
        loaded_ = true;
        Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnLoad(ad); });
      }
    }
    if (!showing_) return;
    showLeft_ -= dt;
    if (showLeft_ > 0) {
      UpdateCover();
      return;
    }
    // Cleared before the callbacks are queued, so a listener told of the end already finds the
    // advert ready if another load finished during the show.
    showing_ = false;
    RemoveCover();
    switch (ending_) {
      case Ending::Reward:
        // The reward is queued ahead of the close, so a listener that settles the result in
        // OnClose already knows of the reward.
        Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnReward(ad, RewardInfo{true}); });
        Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnClose(ad); });
        break;
      case Ending::Close:
        Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnClose(ad); });
        break;
      case Ending::Error:
        Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnError(ad, AdError{-2, "the video could not be shown"}); });
        break;
      case Ending::VideoError:
        Deliver([](RewardAdListener& l, RewardAd& ad) { l.OnVideoError(ad); });
        break;
    }
  }

  std::string State() const {
    if (showing_) return "showing";
    if (loaded_) return "ready";
    if (loading_) return "loading";
    return "idle";
  }

 private:
  void ShowCover() {
    if (!drawCover_ || !World::Exists()) return;
    GameObject* root = GameObject::Create(DesktopAdSdk::kCoverName, nullptr, true);
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    // Above every canvas of the game.
    canvas->sortingOrder = 32767;
    // Without the override the sorting order set above might not count on its own.
    canvas->overrideSorting = true;
    root->AddComponent<CanvasScaler>();
    GameObject* shade = GameObject::Create("Shade", root, true);
    shade->rectTransform()->StretchToParent();
    // A raycast target over the whole screen: the game underneath gets no taps.
    shade->AddComponent<Image>()->color = Color(0.04f, 0.04f, 0.06f, 1);
    GameObject* label = GameObject::Create("Label", root, true);
    label->rectTransform()->sizeDelta = {900, 200};
    Text* text = label->AddComponent<Text>();
    text->fontSize = 72;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
    cover_ = Ref<GameObject>(root);
    coverText_ = Ref<Text>(text);
    // No rounded-up remaining time is -1, so the update below writes the text at once, even for a
    // show of 0 seconds.
    shownSeconds_ = -1;
    UpdateCover();
  }

  void UpdateCover() {
    Text* text = coverText_.get();
    if (!text) return;
    // Rounds up, so 1.2 s left reads 2. The text is set only when the whole number changes, not on
    // every frame.
    int seconds = static_cast<int>(std::ceil(showLeft_));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    text->SetText("广告  " + std::to_string(seconds));
  }

  // Does nothing when no cover was drawn, so both the end of a show and the destructor may call
  // it.
  void RemoveCover() {
    if (GameObject* g = cover_.get()) GameObject::Destroy(g);
    cover_ = {};
    coverText_ = {};
  }

  bool drawCover_;
  bool loading_ = false, loaded_ = false, showing_ = false;
  double loadLeft_ = 0, showLeft_ = 0;
  Ending ending_ = Ending::Reward;
  Ref<GameObject> cover_;
  Ref<Text> coverText_;
  int shownSeconds_ = -1;
};

DesktopAdSdk::DesktopAdSdk(World& world, bool drawCover) : world_(world), drawCover_(drawCover) {
  // The system captures this object, so the destructor has to remove it, and the world must
  // outlive the SDK object because it is held by reference.
  system_ = world_.AddSystem(FramePhase::Animation, [this] { Tick(); });
}

DesktopAdSdk::~DesktopAdSdk() { world_.RemoveSystem(system_); }

void DesktopAdSdk::Init(const std::string& appId) {
  // The channel initialises again on every entry into the game: the same id changes nothing.
  if (appId == appId_) return;
  if (!appId_.empty()) Log::Debug("Ad SDK: initialised again, now with app id " + appId);
  else Log::Debug("Ad SDK: initialised with app id " + appId);
  appId_ = appId;
}

void DesktopAdSdk::PreInitNetworks(const std::vector<AdNetwork>& networks) {
  std::string list;
  for (const AdNetwork& n : networks) list += " (" + std::to_string(n.networkId) + ", " + n.appId + ")";
  Log::Debug("Ad SDK: networks pre-initialised:" + list);
}

std::shared_ptr<RewardAd> DesktopAdSdk::CreateRewardAd(const RewardAdRequest& request) {
  auto ad = std::make_shared<DesktopRewardAd>(request, drawCover_);
  // Entries of destroyed adverts are dropped on each creation, which keeps the list from growing
  // with every advert ever made.
  std::erase_if(ads_, [](const std::weak_ptr<DesktopRewardAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

namespace {
// Shows the advert as soon as it has loaded; nothing else.
class ShowWhenLoaded : public RewardAdListener {
 public:
  // The advert is already marked loaded when this arrives from the queue, so Show finds it ready.
  void OnLoad(RewardAd& ad) override { ad.Show(); }
  void OnShow(RewardAd&, const std::optional<AdInfo>&) override {}
  void OnReward(RewardAd&, const RewardInfo&) override {}
  void OnClose(RewardAd&) override {}
  void OnError(RewardAd&, const AdError&) override {}
  void OnClick(RewardAd&) override {}
  void OnVideoEnd(RewardAd&) override {}
  void OnVideoError(RewardAd&) override {}
};
}  // namespace

// The strong pointer keeps this advert alive between calls, since the list holds it only weakly.
// Later calls reuse the advert and its listener, and a call during a load changes nothing.
void DesktopAdSdk::PlayForAutomation() {
  if (!automationAd_) {
    automationAd_ = CreateRewardAd({"automation", ""});
    automationAd_->SetListener(std::make_shared<ShowWhenLoaded>());
  }
  automationAd_->Load();
}

void DesktopAdSdk::Tick() {
  // Unscaled time keeps the countdowns moving while the game is paused.
  const double dt = world_.unscaledDeltaTime();
  // A copy: a callback is only queued here, but an advert may be dropped by its owner later.
  std::vector<std::shared_ptr<DesktopRewardAd>> alive;
  for (auto& w : ads_)
    if (auto ad = w.lock()) alive.push_back(std::move(ad));
  for (auto& ad : alive) ad->Tick(dt);
}

// Lists the states in order of creation and leaves out adverts already destroyed. An advert that
// is loading again during a show reports "showing".
std::vector<std::string> DesktopAdSdk::AdStates() const {
  std::vector<std::string> out;
  for (auto& w : ads_)
    if (auto ad = w.lock()) out.push_back(ad->State());
  return out;
}

}  // namespace engine
