/*
 * Declares the calls through which the game reaches its platform, as virtual methods whose
 * defaults need no platform service. Results that may come later are passed to std::function
 * callbacks, and the yes-or-no methods have fixed answers until a layer overrides them. The state
 * is a ranking type, a time zone, six names and a skip flag; a derived layer shares these fields,
 * and the non-virtual getters at the end read the names straight from them.
 */
#pragma once
// The platform interface: everything the game needs from the platform it runs on. The bodies
// here are the offline defaults: every query has a fixed answer, every reward is granted at
// once, nothing is stored and the clock is the device's. A platform layer derives from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/PlatformRecords.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

// Display time zones (the hour offset added to server timestamps).
enum class ETimeZone { China = 0 };

class SDKBass {
 public:
  enum class RankType { NoTrue = 0, BI = 1, SDK = 2 };

  using Action = std::function<void()>;
  using TextCall = std::function<void(const std::string&)>;
  using RankCall = std::function<void(std::shared_ptr<RankData>)>;
  using ShiLiRankCall = std::function<void(std::shared_ptr<std::vector<ShiLiRankItemData>>)>;
  using InviteCall = std::function<void(std::shared_ptr<std::vector<YaoQingInfo>>)>;

  SDKBass() = default;
  // Virtual, so deleting a derived layer through an SDKBass pointer runs the layer's own
  // destructor.
  virtual ~SDKBass() = default;

  // Read and written by the default GetRankType and SetRankType; a layer that overrides one of the
  // pair has to keep the other in step.
  RankType _curRankType = RankType::BI;
  ETimeZone curTimeZone = ETimeZone::China;
  // These six names start empty and no method of this class fills them: they are written through
  // the public fields, and the getters at the end return them.
  std::string PiaoZiRankName;
  std::string PiaoZiShiliName;
  std::string PiaoZiShiLian10010Name;
  std::string PiaoZiShiLian20010Name;
  std::string PiaoZiShiLian30010Name;
  std::string PiaoZiWuLinName;
  // Turns true in SkipToGame and is not reset by this class.
  bool isSkipOk = false;

  virtual void Init() {}
  // An Action may be empty. The default bodies test it before the call, and an override must too,
  // because calling an empty std::function throws std::bad_function_call. A layer that answers
  // later has to copy the callback, since the parameter is only a reference.
  virtual void PlayAds(const Action& call, const std::string& adsScene, const std::string& adsSceneEx);
  virtual bool IsCebianlan() { return true; }
  virtual void SkipToCebianlan() {}
  virtual void SaveData(const std::string& fu_id, const std::string& data, bool isNeedSaveToCloud);
  virtual void SaveDataNoCloud(const std::string& fu_id, const std::string& data);
  // Empty (null) when nothing is stored under the key; the offline default answers "".
  virtual std::optional<std::string> LoadData(const std::string& fu_id);
  virtual void Shake() {}
  virtual bool IsShowRuanZhu() { return false; }
  virtual bool IsGM() { return true; }
  virtual void PushRank(int32_t data);
  virtual void OpenRankUI() {}
  virtual bool IsReady() { return true; }
  virtual void SaveCloudCacahe(bool isReset, bool NoCheckReady);
  virtual bool IsCanRank() { return false; }
  virtual bool IsCanTianjiaZhuomian() { return false; }
  virtual bool IsTianjiaZhuomian() { return false; }
  virtual void TianjiaZhuomian() {}
  virtual void EventPoint(const std::string& eventName, const std::string& eventValue);
  virtual void GuanqiaPoint(const std::string& GuanqiaName, int32_t state, int32_t time);
  virtual void Update() {}
  virtual void ShowKeyboard(const std::string& confirmType, int32_t maxInputLength, bool multiple,
                            const std::string& defaultValue);
  virtual void AddKeyboardInputEvent(const TextCall& InputEvent);
  virtual void SubKeyboardInputEvent(const TextCall& InputEvent);
  virtual void ShowWxRank(engine::RawImage* content);
  virtual void HideWxRank() {}
  virtual void GotoShare(const Action& call);
  virtual bool IsShowGameClub() { return true; }
  virtual void ShowGameClub(engine::GameObject* btn);
  virtual void HideGameClub() {}
  virtual bool IsCanShare() { return true; }
  virtual void Dingyue(int32_t dingyueid);
  virtual void EventRecord(const std::string& key);
  virtual void GetUserInfo(const std::function<void(const std::string&, const std::string&)>& callback,
                           const Action& failCallback, bool isRequestOnNoShouQuan);
  virtual DateTime GetCurNowTime();
  virtual void GameEnterOk() {}
  virtual void GetShiLiRank(const ShiLiRankCall& callback);
  virtual void SetShiLiRank(const Action& callback);
  virtual void GetWorldRank(const RankCall& callback);
  virtual void SetWorldRank(const Action& callback);
  virtual void GetZJShiLianRank(int32_t bossId, const RankCall& callback, int32_t start, int32_t end);
  virtual void SetZJShiLianRank(int32_t bossId, const Action& callback);
  // The default never runs this callback, unlike GetWorldRank and GetZJShiLianRank, so a caller
  // must not hold up its work until an answer comes.
  virtual void GetWuLinDaHuiRank(const RankCall& callback, int32_t start, int32_t end);
  virtual void SetWuLinDaHuiRank(const Action& callback, bool isReset);
  // No list offline.
  virtual std::optional<std::vector<RankListConfigItem>> GetAllRankList() { return std::nullopt; }
  // Returns a default-built item rather than an optional, so the result alone does not say whether
  // a rank exists.
  virtual RankListConfigItem GetMyRank() { return {}; }
  virtual void ResetCloudData() {}
  virtual void HideKeyboard() {}
  virtual bool IsCanCebianlan() { return true; }
  virtual bool IsShouquanNameAndIcon() { return true; }
  virtual std::string GetPlayerNickName() { return ""; }
  virtual std::string GetPlayerIconPath() { return ""; }
  virtual void ClearAllData();
  virtual void SdkRestart();
  virtual RankType GetRankType() { return _curRankType; }
  virtual void SetRankType(RankType rankType) { _curRankType = rankType; }
  virtual void ScreenAdaptive() {}
  virtual void Log(const std::string& showStr);
  virtual std::string GetPlatformOpenId() { return ""; }
  virtual void GetInviteInfo(const InviteCall& callback);
  virtual bool IsCanYaoqing() { return true; }
  virtual bool IsCanDingyueUpdate() { return true; }
  virtual bool IsCanDingyueDenglu() { return true; }
  virtual bool IsCanShiliRank() { return true; }
  virtual void CopyOpenId() {}
  virtual bool IsCanShowTGBox() { return false; }
  virtual void SkipToGame();
  virtual float GetWatingDataTime() { return 5; }
  virtual bool SdkInit() { return true; }
  virtual void GetBiTime(const Action& callback);
  virtual void GetBiTimeNoNextDay(const Action& callback);
  virtual bool IsHaveFriendRank() { return false; }
  virtual bool IsNeiGou() { return false; }
  // The default neither charges nor calls payFinishCall, so nothing that depends on the finish
  // callback happens offline.
  virtual void PayToPlatform(int32_t number, const Action& payFinishCall);
  // The text is a JSON object whose data array holds entries with id, desc and content; a layer
  // that overrides this has to keep that shape for the same reader.
  virtual void RequstBuChang(const TextCall& callBack);
  virtual void GetBuChang(int32_t id, const std::function<void(bool)>& callBack);
  virtual void MoNiBiTime(const DateTime& time_dateData);
  // A layer that keeps files retries the writes it could not finish: from the facade's fixed
  // step (with the frame's unscaled time) and once more when the run ends.
  virtual void UpdatePendingSaves(float) {}
  virtual void FlushPendingSaves() {}

  // Each getter returns a reference to the field itself, so it shows later changes and is valid
  // only while this object lives; copy the string to keep it longer.
  const std::string& GetPaomaDengRankName() const { return PiaoZiRankName; }
  const std::string& GetPaomaDengShiliRankName() const { return PiaoZiShiliName; }
  const std::string& GetPaomaDengShilian10010Name() const { return PiaoZiShiLian10010Name; }
  const std::string& GetPaomaDengShilian20010Name() const { return PiaoZiShiLian20010Name; }
  const std::string& GetPaomaDengShilian30010Name() const { return PiaoZiShiLian30010Name; }
  const std::string& GetPaomaDengWuLinName() const { return PiaoZiWuLinName; }
};
