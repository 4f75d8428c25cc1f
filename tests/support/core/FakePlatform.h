#pragma once
// A scriptable platform layer: keeps documents in memory, answers with the clock and the
// readiness the test sets, and records what the facade hands it.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "engine/time/Time.h"

class FakePlatform : public SDKBass {
 public:
  struct Write {
    std::string key, data;
    bool cloud;
    double atTime;  // unscaled seconds of the world when written
  };
  std::vector<Write> writes;
  std::map<std::string, std::string> stored;
  std::optional<DateTime> now;
  bool ready = true;
  int initCount = 0;
  int cloudSaves = 0;
  int cloudResets = 0;
  int updates = 0;
  int shakes = 0;
  // What the game reported: analytics keys (EventRecord), mission points ("NAME STATE TIME")
  // and world-ranking uploads.
  std::vector<std::string> eventRecords;
  std::vector<std::string> guanqiaPoints;
  int worldRankUploads = 0;
  std::function<double()> clock;
  // When set, every save, cloud flush and cloud reset is also noted here ("SaveData KEY",
  // "SaveCloudCacahe", "ResetCloudData"), in order with whatever else the test notes.
  std::vector<std::string>* journal = nullptr;

  void Init() override { ++initCount; }
  void Update() override {
    ++updates;
    TickTimeAnswers();
  }
  void Shake() override { ++shakes; }
  void EventRecord(const std::string& key) override { eventRecords.push_back(key); }
  void GuanqiaPoint(const std::string& name, int32_t state, int32_t time) override {
    guanqiaPoints.push_back(name + " " + std::to_string(state) + " " + std::to_string(time));
  }
  void SetWorldRank(const Action& callback) override {
    ++worldRankUploads;
    rankUploads.push_back("SetWorldRank");
    if (callback) callback();
  }
  bool IsReady() override { return ready; }
  // Keys whose write throws, as a full disk would.
  std::set<std::string> failingKeys;

  void SaveData(const std::string& key, const std::string& data, bool cloud) override {
    if (failingKeys.count(key)) throw std::runtime_error("no space left for " + key);
    writes.push_back({key, data, cloud, clock ? clock() : 0});
    stored[key] = data;
    Note("SaveData " + key);
  }
  std::optional<std::string> LoadData(const std::string& key) override {
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
  }
  void SaveCloudCacahe(bool, bool) override {
    ++cloudSaves;
    Note("SaveCloudCacahe");
  }
  void ResetCloudData() override {
    ++cloudResets;
    Note("ResetCloudData");
  }
  DateTime GetCurNowTime() override { return now ? *now : SDKBass::GetCurNowTime(); }

  // How a rewarded advert or a share answers: granted at once, granted when the test calls
  // FlushAnswers() (delayed), or never (Never, or as the player cancelled it or it failed:
  // either way nothing is called back).
  enum class Answer { AtOnce, Later, Never, Cancel, Fail };
  Answer adsAnswer = Answer::AtOnce;
  Answer shareAnswer = Answer::AtOnce;
  // The placement names of the advert requests, in order; the number of share requests.
  std::vector<std::string> adsPlacements;
  int shareRequests = 0;
  // Where the game was started from (the offline answers by default).
  bool cebianlan = true;
  bool tianjiaZhuomian = false;

  void PlayAds(const Action& call, const std::string& adsScene, const std::string&) override {
    adsPlacements.push_back(adsScene);
    Answer_(adsAnswer, call);
  }
  void GotoShare(const Action& call) override {
    ++shareRequests;
    Answer_(shareAnswer, call);
  }
  // The analytics points handed to the platform, as "NAME VALUE".
  std::vector<std::string> eventPoints;
  void EventPoint(const std::string& eventName, const std::string& eventValue) override {
    eventPoints.push_back(eventName + " " + eventValue);
  }
  bool IsCebianlan() override { return cebianlan; }
  // Pay mode and the promotion box (both off offline).
  bool neiGou = false;
  bool tgBox = false;
  bool IsNeiGou() override { return neiGou; }
  bool IsCanShowTGBox() override { return tgBox; }
  bool IsTianjiaZhuomian() override { return tianjiaZhuomian; }
  // Payments: the amounts handed over, in order; each completes only when the test calls
  // CompletePayments() (a platform's payment answers late, or never).
  std::vector<int32_t> payments;
  void PayToPlatform(int32_t number, const Action& payFinishCall) override {
    payments.push_back(number);
    heldPayments_.push_back(payFinishCall);
  }
  // Completes the payments held back, oldest first.
  void CompletePayments() {
    std::vector<Action> due;
    due.swap(heldPayments_);
    for (auto& call : due)
      if (call) call();
  }
  size_t HeldPayments() const { return heldPayments_.size(); }

  // The invitee ids GetInviteInfo answers with, and how it answers (Later: on FlushAnswers()).
  std::vector<int32_t> invitees;
  Answer inviteAnswer = Answer::AtOnce;
  int inviteRequests = 0;
  void GetInviteInfo(const InviteCall& callback) override {
    ++inviteRequests;
    auto list = std::make_shared<std::vector<YaoQingInfo>>();
    for (int32_t id : invitees) list->push_back(YaoQingInfo{id});
    Answer_(inviteAnswer, [callback, list] {
      if (callback) callback(list);
    });
  }

  // The platform keyboard: shows and hides, and the input listeners it holds (one is removed
  // per unsubscribe); Type() answers every listener held.
  int keyboardShows = 0, keyboardHides = 0, keyboardSubscribes = 0, keyboardUnsubscribes = 0;
  std::vector<TextCall> keyboardListeners;
  void ShowKeyboard(const std::string&, int32_t, bool, const std::string&) override { ++keyboardShows; }
  void HideKeyboard() override { ++keyboardHides; }
  void AddKeyboardInputEvent(const TextCall& onInput) override {
    ++keyboardSubscribes;
    keyboardListeners.push_back(onInput);
  }
  void SubKeyboardInputEvent(const TextCall&) override {
    ++keyboardUnsubscribes;
    if (!keyboardListeners.empty()) keyboardListeners.erase(keyboardListeners.begin());
  }
  void Type(const std::string& text) {
    auto copy = keyboardListeners;
    for (auto& f : copy)
      if (f) f(text);
  }
  // The player's id on the platform.
  std::string openId;
  std::string GetPlatformOpenId() override { return openId; }

  // Ranking downloads answer with these rankings: at once, on FlushAnswers(), at once with no
  // ranking at all (null), or never.
  enum class RankAnswer { AtOnce, Later, None, Never };
  RankAnswer rankAnswer = RankAnswer::AtOnce;
  RankData worldRank, wuLinRank;
  std::map<int32_t, RankData> shiLianRanks;  // by boss id; an unknown boss answers an empty ranking
  std::vector<ShiLiRankItemData> provinceScores;
  // Every ranking download and upload asked for, in order: "GetWorldRank",
  // "GetWuLinDaHuiRank START END", "GetZJShiLianRank BOSS START END", "GetShiLiRank", and
  // "SetWorldRank", "SetWuLinDaHuiRank RESET", "SetZJShiLianRank BOSS", "SetShiLiRank".
  std::vector<std::string> rankDownloads, rankUploads;

  void GetWorldRank(const RankCall& callback) override {
    rankDownloads.push_back("GetWorldRank");
    AnswerRank(callback, worldRank);
  }
  void GetWuLinDaHuiRank(const RankCall& callback, int32_t start, int32_t end) override {
    rankDownloads.push_back("GetWuLinDaHuiRank " + std::to_string(start) + " " + std::to_string(end));
    AnswerRank(callback, wuLinRank);
  }
  void GetZJShiLianRank(int32_t bossId, const RankCall& callback, int32_t start, int32_t end) override {
    rankDownloads.push_back("GetZJShiLianRank " + std::to_string(bossId) + " " + std::to_string(start) + " " +
                            std::to_string(end));
    auto it = shiLianRanks.find(bossId);
    AnswerRank(callback, it == shiLianRanks.end() ? RankData{} : it->second);
  }
  void GetShiLiRank(const ShiLiRankCall& callback) override {
    rankDownloads.push_back("GetShiLiRank");
    auto list = rankAnswer == RankAnswer::None ? nullptr : std::make_shared<std::vector<ShiLiRankItemData>>(provinceScores);
    AnswerRankWith([callback, list] {
      if (callback) callback(list);
    });
  }
  void SetWuLinDaHuiRank(const Action& callback, bool isReset) override {
    rankUploads.push_back(std::string("SetWuLinDaHuiRank ") + (isReset ? "true" : "false"));
    if (callback) callback();
  }
  void SetZJShiLianRank(int32_t bossId, const Action& callback) override {
    rankUploads.push_back("SetZJShiLianRank " + std::to_string(bossId));
    if (callback) callback();
  }
  void SetShiLiRank(const Action& callback) override {
    rankUploads.push_back("SetShiLiRank");
    if (callback) callback();
  }

  // How the server-time requests (GetBiTime, GetBiTimeNoNextDay) answer: at once, after
  // `biTimeDelay` seconds of unscaled time (counted in the platform's per-frame Update), or never.
  enum class TimeAnswer { AtOnce, After, Never };
  TimeAnswer biTimeAnswer = TimeAnswer::AtOnce;
  double biTimeDelay = 0;
  int biTimeRequests = 0;
  void GetBiTime(const Action& callback) override { AnswerTime(callback); }
  void GetBiTimeNoNextDay(const Action& callback) override { AnswerTime(callback); }
  size_t HeldTimeAnswers() const { return heldTime_.size(); }

  // Grants the adverts and shares held back, oldest first.
  void FlushAnswers() {
    std::vector<Action> due;
    due.swap(held_);
    for (auto& call : due)
      if (call) call();
  }
  size_t HeldAnswers() const { return held_.size(); }

  // The writes of one key, oldest first.
  std::vector<std::string> WritesOf(const std::string& key) const;

 private:
  struct HeldTime {
    double left;
    Action call;
  };
  std::vector<HeldTime> heldTime_;
  void AnswerTime(const Action& callback) {
    ++biTimeRequests;
    if (biTimeAnswer == TimeAnswer::AtOnce) {
      if (callback) callback();
    } else if (biTimeAnswer == TimeAnswer::After) {
      heldTime_.push_back({biTimeDelay, callback});
    }
  }
  void TickTimeAnswers() {
    if (heldTime_.empty()) return;
    const double dt = engine::Time::unscaledDeltaTime();
    std::vector<Action> due;
    for (auto it = heldTime_.begin(); it != heldTime_.end();) {
      it->left -= dt;
      if (it->left <= 0) {
        due.push_back(std::move(it->call));
        it = heldTime_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& call : due)
      if (call) call();
  }
  void AnswerRank(const RankCall& callback, const RankData& rank) {
    auto data = rankAnswer == RankAnswer::None ? nullptr : std::make_shared<RankData>(rank);
    AnswerRankWith([callback, data] {
      if (callback) callback(data);
    });
  }
  void AnswerRankWith(const Action& answer) {
    if (rankAnswer == RankAnswer::Later) held_.push_back(answer);
    else if (rankAnswer != RankAnswer::Never) answer();
  }
  void Answer_(Answer how, const Action& call) {
    if (how == Answer::AtOnce) {
      if (call) call();
    } else if (how == Answer::Later) {
      held_.push_back(call);
    }
  }
  std::vector<Action> held_;
  std::vector<Action> heldPayments_;
  void Note(const std::string& what) {
    if (journal) journal->push_back(what);
  }
};

// Installs a fresh facade on a FakePlatform for the life of the object.
class FakePlatformScope {
 public:
  FakePlatformScope() {
    PlatformMgr::SetPlatformFactory([this] {
      auto p = std::make_unique<FakePlatform>();
      fake_ = p.get();
      return p;
    });
    PlatformMgr::ResetInstance();
    PlatformMgr::Instance();
  }
  ~FakePlatformScope() {
    PlatformMgr::SetPlatformFactory(nullptr);
    PlatformMgr::ResetInstance();
  }
  FakePlatform& fake() { return *fake_; }
  PlatformMgr& mgr() { return PlatformMgr::Instance(); }

 private:
  FakePlatform* fake_ = nullptr;
};

// Sets TZ for the life of the object.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz);
  ~ZoneScope();

 private:
  std::optional<std::string> old_;
};
