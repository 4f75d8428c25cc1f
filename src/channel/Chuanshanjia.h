#pragma once
// The platform layer of the channel the game ships on. It keeps every save document in a
// local file of its own and answers the platform interface's queries as this channel does.
// It keeps the server clock and drives the delayed requests of the channel from its frame
// tick, forwards pause and resume, keeps the device identifiers and reports analytics events
// to the publisher's family (or logs in to the mini-game family), and plays rewarded video
// through the advertising SDK. It reads and uploads the four rankings of the mini-game back
// end, keeps their leaders' names for the marquee, and builds the local preset board.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/AppLifecycleListener.h"
#include "channel/ChannelTable.h"
#include "channel/ChannelWeb.h"
#include "core/SDKBass.h"
#include "engine/ads/AdSdk.h"
#include "engine/scene/Object.h"

namespace corvane {

class Chuanshanjia : public SDKBass {
 public:
  enum class ChannelEnum { dygame_vrmtq = 0, dygame_qlln = 1, ostrel_yndr = 2, ostrel_kstn = 3, ostrel_qlln = 4, ostrel_tdrl = 5 };
  enum class Channel_BI { dygame = 0, ostrel = 1 };

  // The mini-game login's answer (only `user_id` is used).
  struct LoginData {
    std::string open_id, unionid, user_id, last_platform;
    int32_t isRegisterUser = 0, isReactiveuser = 0;
  };
  // Answers of the two server-time requests.
  struct DyGameGetTime {
    int64_t time = 0;
    std::string platform;
  };
  struct DyGameGetTimeRevData {
    int32_t code = 0;
    std::optional<DyGameGetTime> data;
  };
  // The mini-game login's reply (501: success).
  struct PostRevData {
    int32_t code = 0;
    std::optional<LoginData> data;
  };
  using TextCall = std::function<void(const std::string&)>;
  // A ranking read's answer: `data` is there when the answer's "data" is an object.
  struct RankResultData {
    std::optional<RankData> data;
  };
  // The province read's answer: `data` is there when the answer's "data" is a list.
  struct ShiLiRankResultData {
    std::optional<std::vector<ShiLiRankItemData>> data;
  };

  // Prefix of every save file's name.
  static constexpr const char* key = "bassDataTest2";
  static constexpr const char* AndroidIDPrefsKey = "Android_id";

  // The channel and its constants from the current settings; files in the engine's data folder.
  Chuanshanjia();
  Chuanshanjia(const ChannelTable& table, std::filesystem::path dataDir);
  Chuanshanjia(const ChannelTable& table, std::filesystem::path dataDir, ChannelWeb web);
  ~Chuanshanjia() override;

  ChannelEnum channel = ChannelEnum::ostrel_tdrl;
  Channel_BI channel_bi = Channel_BI::ostrel;
  std::vector<RankListConfigItem> _ranklist;  // the local board, built once
  float StartCheck = 0;           // scaled seconds
  int64_t bi_time = 0;            // the server clock, Unix seconds
  float timeAddStep = 0;          // unscaled seconds towards the next clock second
  float delayHttpLoadBiTime = 0;  // unscaled seconds
  float delayHttpLoadWorldRank = 0;  // scaled seconds
  RankCall worldRankCallback;        // of the latest GetWorldRank
  engine::Ref<AppLifecycleListener> _AppLifecycleListener;
  int64_t playTime = 0;  // device Unix seconds of the start or the last pause
  std::string AppKey;
  int64_t localDataVersion = 0;  // 0: not read yet
  std::string localVersionTag = "wx_data_version";
  bool isEnterGameScene = false;
  float fDelayLoginEvent = 0;  // scaled seconds
  std::string RankAppKey;
  float delayHttpLogin = 0;  // scaled seconds
  std::optional<LoginData> loginData;
  float delayCheckUpdateAPK = 0;  // scaled seconds
  bool isTianjiaZhuomian = false;

  // Class-wide columns of the channel table (empty until a layer is constructed).
  static inline std::string AppId;
  static inline std::string AdsCodeId;
  static inline std::string GroMoreId;
  static inline std::string privacyURL;
  static inline std::string userURL;
  static void ClearChannelColumns();

  // --- Rewarded video (class-wide: one advert object per process) ---
  class RewardVideoAdListener;
  // The advert the SDK reported loaded (empty until a load completes).
  static inline std::shared_ptr<engine::RewardAd> rewardAd;
  // The finish call of the latest request, until it runs once or a request replaces it.
  static inline Action rewardAdFinishCall;
  static inline std::string _adsScene;
  static inline std::string _adsSceneEx;  // kept, not read
  // The advert object as made by the first load, with its listener (empty before).
  static std::shared_ptr<engine::RewardAd> AdvertObject();
  static void ClearAdvertState();
  static constexpr const char* kBossBurstScene = "ads_boss_baofa";
  static constexpr const char* kNotReadyTip = "广告尚未准备好，稍后";

  void PlayAds(const Action& call, const std::string& adsScene, const std::string& adsSceneEx) override;
  void ShowRewardAd();
  void LoadRewardAd();
  // The advertising SDK initialised with `AppId` (nothing when it is empty); the consent
  // gate's SDK start-up runs it first.
  void InitMediationSdk();
  // The OAID read and the first advert load, after consent.
  void InitAdSdk();
  // The networks pre-initialised at start when `GroMoreId` is set.
  void PreInitAdNetworks();
  // The eCPM report of the mini-game family.
  void AdEcpmDYGame(const std::string& ecpm, const std::string& typeName);
  // A flat JSON object of text members, in the pairs' order.
  static std::string IntegrationDic(const std::vector<std::pair<std::string, std::string>>& dic);

  // --- Start-up, frame tick and server clock ---
  void Init() override;
  void Update() override;
  DateTime GetCurNowTime() override;
  void GetBiTime(const Action& callback) override;
  void GetBiTimeNoNextDay(const Action& callback) override;
  void SetBiTime(int64_t curBiTime);
  void GetBiTimeOstrel(const Action& callback);
  void GetBiTimeNoNextDay_Ostrel(const Action& callback);
  // The mini-game family's own time request, once after its login.
  void GetBiTimeDYGamePostBlackList(const Action& callback);
  void GetBiTimeDYGame(const Action& callback) { GetBiTimeDYGamePostBlackList(callback); }
  std::string GetDyGameUserid() const { return loginData ? loginData->user_id : std::string(); }

  // --- First start: real-name switch, SDK start-up ---
  static constexpr const char* YingsiZhengceKey = "YingsiZhengceKey";
  static constexpr const char* VerifyIdcardKey = "VerifyIdcard";
  // Whether the real-name switch query asks the back end; once per process, from Init.
  void CheckIsCanShiming();
  void CheckCanShimingByOstrel();
  void CheckCanShimingByDyGame();
  bool SdkInit() override;
  // The back end of this family's real-name check (publisher's game API or mini-game).
  ChannelWeb::BackEnd RealNameBackEnd() const;
  // The real-name check is on only with that back end configured: without one nobody could
  // ever pass it.
  bool IsRealNameCheckOn() const;
  // Identity data may go only to an https address (plain http only to this machine, the
  // stand-in); false with the setting named in `setting`.
  bool CanSendIdentity(std::string* setting) const;
  // A stored flag: present and not empty (`exact` empty), or equal to `exact`.
  bool HasFlag(const char* key, const char* exact = nullptr);

  // --- Device identity (the stored identifiers; empty when missing) ---
  std::string GetAndroidID() const;
  std::string GetOAID() const;
  std::string GetUUID() const;
  std::string GetPlatformOpenId() override { return GetAndroidID(); }

  // --- Analytics (publisher's family only) and pause/resume ---
  void EventRecord(const std::string& key) override;
  void OstrelPostEvent(const std::string& eventId, const std::string& event_param, const std::string& duration,
                       const TextCall& callback);
  void Duration(int64_t time);
  void OnHide();
  void OnShow();
  std::string GetInstallTime();
  // The compliance keys EventRecord passes on.
  static const std::array<const char*, 8> kEventRecordKeys;
  // Answers that arrive after the layer is gone find this token expired.
  std::weak_ptr<bool> AliveToken() const { return alive_; }
  ChannelWeb& web() { return web_; }

  // The timers of the frame tick, in the order they are handled. A countdown runs while its
  // value is above 0, loses the frame's delta (scaled or unscaled) and, at 0 or below, is set
  // to 0 and fires once. The clock has no countdown: it runs every frame.
  enum class TimeBase { Scaled, Unscaled };
  struct Timer {
    const char* name;
    TimeBase base;
    float Chuanshanjia::*countdown;  // null: the clock
    void (Chuanshanjia::*action)();
  };
  static const std::array<Timer, 7> kTimers;

  // --- Rankings (mini-game back end, whatever the family) ---
  static constexpr const char* kWorldRankKey = "worldRank_pass_cnt";
  static constexpr const char* kWuLinRankKey = "wu_lin_rank";
  static constexpr const char* kShiLianRankPrefix = "shilian_boss_hurt_";
  void GetShiLiRank(const ShiLiRankCall& callback) override;
  void SetShiLiRank(const Action& callback) override;
  void GetWorldRank(const RankCall& callback) override;
  void SetWorldRank(const Action& callback) override;
  void GetZJShiLianRank(int32_t bossId, const RankCall& callback, int32_t start, int32_t end) override;
  void SetZJShiLianRank(int32_t bossId, const Action& callback) override;
  void GetWuLinDaHuiRank(const RankCall& callback, int32_t start, int32_t end) override;
  void SetWuLinDaHuiRank(const Action& callback, bool isReset) override;
  std::optional<std::vector<RankListConfigItem>> GetAllRankList() override;
  RankListConfigItem GetMyRank() override;
  void PushZeroToRank() { SetWorldRank(nullptr); }
  void PushWorldRankByOstrel(const Action& callback);
  void GetWuLinDaHuiByDYGame(const RankCall& callback, int32_t start, int32_t end);
  void PushWuLinDaHuiRankByDYGame(const Action& callback, bool isReset);
  void GetZJShiLianRankByDYGame(int32_t bossId, const RankCall& callback, int32_t start, int32_t end);
  void PushZJShiLianRankByDYGame(int32_t bossId, const Action& callback);
  void GetShiliRankByOstrel(const ShiLiRankCall& shiLiRankCallback);
  void SetShiliRankByOstrel(const std::string& provinceName, int64_t shili, const Action& callback);
  // The request bodies, members in the back end's order.
  std::string RankListBody(const std::string& rankKey, int32_t start, int32_t end) const;
  std::string SetRankBody(const std::string& rankKey, int64_t score) const;
  std::string ProvinceListBody() const;
  std::string SetProvinceBody(const std::string& province, int64_t score) const;
  // A ranking answer: nothing when it is not a JSON object (with the reason); `data` empty
  // when its "data" is not an object.
  static std::optional<RankResultData> ReadRankResult(const std::string& text, std::string* why);
  static RankData ReadRankData(const nlohmann::json& data);
  static ShiLiRankResultData ReadShiLiRankResult(const std::string& text);
  // The local board's day factor at the device's local time `now`.
  static int64_t RankListDayFactor(const DateTime& now);

  // --- Overrides with this channel's answers ---
  bool IsCebianlan() override { return false; }
  void SkipToCebianlan() override {}
  void SaveData(const std::string& fu_id, const std::string& data, bool isNeedSaveToCloud) override;
  void SaveDataNoCloud(const std::string& fu_id, const std::string& data) override;
  std::optional<std::string> LoadData(const std::string& fu_id) override;
  bool IsGM() override { return false; }
  bool IsReady() override { return true; }
  void SaveCloudCacahe(bool isReset, bool NoCheckReady) override;
  bool IsCanRank() override { return true; }
  bool IsCanTianjiaZhuomian() override { return false; }
  bool IsTianjiaZhuomian() override { return isTianjiaZhuomian; }
  void TianjiaZhuomian() override;
  bool IsShowGameClub() override { return false; }
  void GameEnterOk() override;
  bool IsCanCebianlan() override { return false; }
  bool IsShouquanNameAndIcon() override { return true; }
  RankType GetRankType() override { return RankType::BI; }
  void Log(const std::string& str) override;
  bool IsCanYaoqing() override { return false; }
  bool IsCanDingyueUpdate() override { return false; }
  bool IsCanDingyueDenglu() override { return false; }
  bool IsCanShowTGBox() override { return false; }
  float GetWatingDataTime() override { return 180000; }
  bool IsHaveFriendRank() override { return false; }
  void UpdatePendingSaves(float fdt) override;
  void FlushPendingSaves() override;

  // --- Timer actions (what each timer does when it fires) ---
  // The update check comes with its service; until then nothing arms its timer.
  virtual void CheckUpdateAPK() {}
  // The mini-game login (family dygame).
  virtual void WebRequestGetLoginDYGAME();
  // The login event (family ostrel).
  virtual void OnLoginEventTimer();
  // The first-start gate: the consent panel until consent is stored, then the SDK start-up
  // and the real-name panel while the check is needed.
  virtual void StartCheckAPKConfig();
  // The world-board read (positions 1 to 100), repeated 0.1 s after a failure.
  virtual void GetRankByOstrel();
  // One second more on the server clock.
  virtual void AddClockSecond() { bi_time += 1; }
  // The automatic server-time refresh: no callback, with the daily check.
  virtual void OnBiTimeTimer() { GetBiTime(nullptr); }

  // --- Local data version ---
  int64_t LoadLocalDataVersionToLong();
  void SaveLocalDataVersion();

  // The file of a save key.
  std::filesystem::path SavePath(const std::string& fu_id) const;
  // Keys with a document that could not be written yet.
  bool HasPendingSave(const std::string& fu_id) const { return pending_.count(fu_id) != 0; }

 private:
  struct Pending {
    std::string data;
    bool raiseVersion = false;
  };

  void TickClock();
  // The listener's callbacks.
  void OnAdShow(const std::optional<engine::AdInfo>& info);
  void OnAdReward(engine::RewardAd& ad, const engine::RewardInfo& info);
  void OnLoginReply(const std::string& text);
  // Handles a tournament or trial-board answer; "{}" calls nothing back.
  void OnRankBoardReply(const char* what, const std::string& text, const RankCall& callback,
                        const std::function<void(const RankData&)>& leader);
  void OnWorldRankReply(const std::string& text);
  void OnShiLiRankReply(const std::string& text, const ShiLiRankCall& callback);
  // The leader name of a tournament or trial board: an empty name reads as the unnamed player.
  static std::string LeaderName(const RankData& board);
  // Sends an upload's body and calls `callback` when any answer came.
  void PostUpload(const std::string& path, const std::string& body, const Action& callback);
  // Adds the pause and resume listener to the persistent platform object.
  void AddLifecycleListener();
  // The server time a reply carries when it is a success (`successCode`), or nothing with
  // the reason.
  static std::optional<int64_t> ReadServerTime(const std::string& text, int32_t successCode, std::string* why);
  // Handles a time reply: the clock and the callback, or the retry 1 s later.
  void OnTimeReply(const char* what, const std::string& text, int32_t successCode, bool dailyCheck,
                   const Action& callback);
  std::function<void(const std::string&)> WhileAlive(std::function<void(const std::string&)> fn);

  void Store(const std::string& fu_id, const std::string& data, bool raiseVersion);
  bool WriteFile(const std::string& fu_id, const std::string& data, std::string* reason);
  void RetryPending();
  // A file that holds no document: kept aside, or (when that fails too) kept in place with
  // the key's writes refused for this run.
  void SetAsideUnreadable(const std::string& fu_id, const std::string& reason);

  std::filesystem::path dataDir_;
  ChannelWeb web_;
  // Answers that arrive after the layer is gone (tests drop the facade) find this empty.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<std::string, Pending> pending_;
  std::set<std::string> refused_;
  float retryTime_ = 0;
  bool worldRankFailing_ = false;
};

// One save file read without changing anything: the document, or why there is none.
struct StoredDocument {
  enum Status { Missing, Read, Unreadable } status = Missing;
  std::string document;
  std::string reason;
};
StoredDocument ReadSaveFile(const std::filesystem::path& file);

// The document held by a stored text (the codec output), or none with the reason: the text
// is not Base64 after the cipher layer, or was enciphered with another key.
std::optional<std::string> DecodeStoredText(const std::string& stored, std::string* reason);

}  // namespace corvane
