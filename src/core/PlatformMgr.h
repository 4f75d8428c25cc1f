#pragma once
// The one door between the game and everything that depends on the platform: the platform
// layer (an SDKBass), the asset loader, the game clock, the one-shot timer of the platform
// scene object and the save cache. Created on first use; lives for the process.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/CV_Data_Bass.h"
#include "core/DataEnum.h"
#include "core/DateTime.h"
#include "core/SDKBass.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"
#include "engine/scene/Object.h"

class PlatformAddin;

// Which asset loader serves the loads.
enum class LOAD_MODEL { WIN = 0, AA = 1 };

class PlatformMgr : public CV_Data_Bass {
 public:
  using Action = SDKBass::Action;
  using TextureCall = std::function<void(std::shared_ptr<engine::Texture>)>;
  using SpriteCall = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using PlatformFactory = std::function<std::unique_ptr<SDKBass>()>;

  static PlatformMgr& Instance();
  static bool HasInstance();
  // The application installs its platform layer here before the facade is first used;
  // without a factory the facade runs on SDKBass itself (the offline platform).
  static void SetPlatformFactory(PlatformFactory factory);
  static bool HasPlatformFactory();
  // Drops the facade (tests); the next Instance() builds a new one with the current factory.
  static void ResetInstance();

  std::unique_ptr<SDKBass> _CurSDKBass;
  LOAD_MODEL _curLoadModel = LOAD_MODEL::AA;
  std::map<DataEnum, float> _saveCacheTime;
  std::map<DataEnum, std::string> _saveCacheData;
  engine::Ref<PlatformAddin> _addinObj;
  bool IsInit = false;
  float UIScale = 1;

  // --- Life and start ---
  void InitPlatform(const Action& configCall);
  void SetAddin(PlatformAddin* addinObj);
  PlatformAddin* GetAddin() const;
  void Update();

  // --- Clock and timer ---
  static DateTime NowTime();
  // Automation: when set, the game clock answers this instead of the platform layer's.
  std::function<DateTime()> clockOverride;
  void RunTimeCall(double time, Action finishCall);

  // --- Assets ---
  void LoadTexture(const std::string& name, TextureCall callBack);
  // `failCall` (optional) hears of a load that will never answer.
  void LoadTemplate(const std::string& name, std::function<void(std::shared_ptr<engine::TemplateAsset>)> callBack,
                    std::function<void()> failCall = {});
  void LoadAudioClip(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack);
  void LoadSprite(const std::string& name, SpriteCall callBack);
  // Loaded assets stay in the loader's cache for the process: these release nothing.
  // (A debug line notes the panel released.)
  void ReleaseUIPanelFromName(const std::string& name);
  void ReleaseAAFromName(const std::string&) {}
  void AutoReleaseAA() {}

  // --- Save ---
  void SaveData(DataEnum fu_id, const std::string& data);
  void SaveDataNow(const std::string& fu_id, const std::string& data, bool isNeedSaveToCloud);
  void InsertSaveCache(DataEnum en, const std::string& Data);
  void UpdateSaveCache(float fdt);
  std::optional<std::string> LoadData(const std::string& fu_id);
  void SaveCloudCacahe(bool isReset);
  void ResetCloudData();
  // Writes every pending document now (orderly shutdown).
  void FlushSaveCache();

  // --- Device and settings ---
  void Shake();
  bool IsGM();

  // --- Plain forwards to the platform layer ---
  void PlayAds(const Action& call, const std::string& adsScene, const std::string& adsSceneEx);
  bool IsCebianlan();
  void SkipToCebianlan();
  void PushRank(int32_t data);
  bool IsReady();
  bool IsTianjiaZhuomian();
  void TianjiaZhuomian();
  void EventRecord(const std::string& key);
  void ShowWxRank(engine::RawImage* content);
  void HideWxRank();
  void GotoShare(const Action& call);
  bool IsShowGameClub();
  void ShowGameClub(engine::GameObject* btn);
  void HideGameClub();
  void GetUserInfo(const std::function<void(const std::string&, const std::string&)>& successCallback,
                   const Action& failCallback, bool isRequestOnNoShouQuan);
  void GetShiLiRank(const SDKBass::ShiLiRankCall& callback);
  void SetShiLiRank(const Action& callback);
  void GetWorldRank(const SDKBass::RankCall& callback);
  void SetWorldRank(const Action& callback);
  void GetZJShiLianRank(int32_t bossId, const SDKBass::RankCall& callback, int32_t start, int32_t end);
  void SetZJShiLianRank(int32_t bossId, const Action& callback);
  void GetWuLinDaHuiRank(const SDKBass::RankCall& callback, int32_t start, int32_t end);
  void SetWuLinDaHuiRank(const Action& callback, bool isReset);
  void HideKeyboard();
  void ShowKeyboard(const std::string& confirmType, int32_t maxInputLength, bool multiple, const std::string& defaultValue);
  void AddKeyboardInputEvent(const SDKBass::TextCall& onInput);
  void SubKeyboardInputEvent(const SDKBass::TextCall& onInput);
  void ScreenAdaptive();
  std::string GetPlatformOpenId();
  void GetInviteInfo(const SDKBass::InviteCall& callback);
  void GetBiTime(const Action& callback);
  void GetBiTimeNoNextDay(const Action& callback);
  bool IsHaveFriendRank();
  bool IsNeiGou();

 private:
  PlatformMgr();
};
