/*
 * Forwards most calls unchanged to the platform layer in _CurSDKBass, which the constructor
 * chooses. The logic of its own lies in the lazily built instance, the routing of asset loads by
 * _curLoadModel, and the save cache. A save passes from SaveData to InsertSaveCache, which keeps
 * the newest text and restarts a short countdown. UpdateSaveCache, called from PlatformAddin's
 * fixed step, writes a document once its key has been quiet or has waited long enough, and
 * FlushSaveCache writes the rest at shutdown. SaveDataNow bypasses the cache.
 */
#include "core/PlatformMgr.h"

#include <exception>
#include <vector>

#include "core/AAManager.h"
#include "core/CoreHooks.h"
#include "core/PlatformAddin.h"
#include "core/WinLoadManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace {
// A static inside a function is built at its first use, so the slot is ready even when another
// file's static initialiser asks for it.
std::unique_ptr<PlatformMgr>& Slot() {
  static std::unique_ptr<PlatformMgr> instance;
  return instance;
}
PlatformMgr::PlatformFactory& Factory() {
  static PlatformMgr::PlatformFactory factory;
  return factory;
}
// Every save of a key restarts this countdown, so a burst of saves ends in one write of the last
// text.
constexpr float kSaveQuietSeconds = 0.1f;
// The longest a pending document waits. A quiet period alone would hold back a module that
// saves faster than every 0.1 s for as long as play goes on, and a crash would lose it all.
constexpr double kSaveMaxWaitSeconds = 1.0;
// Steps such as 0.02 s do not add up to exactly 1 s in floating point; without a little slack
// the bound would slip by a whole step.
constexpr double kSaveMaxWaitSlack = 1e-4;
// When each pending key became pending. The wait is measured on the run's unscaled clock (the
// timers of the quiet period advance by a frame's time per fixed step, which is not the time
// that passes); without a run, on the time handed to UpdateSaveCache. Kept beside the one
// facade and emptied whenever a new facade is built.
struct SaveWaits {
  // Sum of the steps passed to UpdateSaveCache; it serves as the clock when there is no World.
  double handedTime = 0;
  // Entries are added and removed together with those of _saveCacheTime, but a repeated save does
  // not renew them.
  std::map<DataEnum, double> since;
};
SaveWaits& Waits() {
  static SaveWaits waits;
  return waits;
}
// Both the stamp in InsertSaveCache and the comparison in UpdateSaveCache read the time here, so
// that they measure on the same clock.
double SaveClock() {
  if (engine::World* world = engine::World::Find()) return world->unscaledTime();
  return Waits().handedTime;
}
}  // namespace

PlatformMgr& PlatformMgr::Instance() {
  auto& s = Slot();
  if (!s) s.reset(new PlatformMgr());
  return *s;
}

bool PlatformMgr::HasInstance() { return Slot() != nullptr; }
// Takes effect when the next facade is built; an existing one keeps its platform layer.
void PlatformMgr::SetPlatformFactory(PlatformFactory factory) { Factory() = std::move(factory); }
bool PlatformMgr::HasPlatformFactory() { return static_cast<bool>(Factory()); }
// References obtained from Instance() dangle after this, and documents still in the save cache are
// not written: call FlushSaveCache first if they matter. The factory stays installed.
void PlatformMgr::ResetInstance() { Slot().reset(); }

PlatformMgr::PlatformMgr() {
  Waits() = SaveWaits{};
  // The factory runs while the slot is still empty, so it must not call PlatformMgr::Instance():
  // that would start building another facade, which would call the factory again.
  if (Factory()) _CurSDKBass = Factory()();
  // Covers both a missing factory and one that returns null. The forwards below use _CurSDKBass
  // without a null check and rely on this.
  if (!_CurSDKBass) _CurSDKBass = std::make_unique<SDKBass>();
  _curLoadModel = LOAD_MODEL::AA;
}

// --- Life and start ---

void PlatformMgr::InitPlatform(const Action& configCall) {
  // A repeated call initialises nothing again but still answers its callback.
  if (IsInit) {
    if (configCall) configCall();
    return;
  }
  _CurSDKBass->Init();
  if (_curLoadModel == LOAD_MODEL::AA) AAManager::Instance();
  else if (_curLoadModel == LOAD_MODEL::WIN) WinLoadManager::Instance();
  // The table load is synchronous: `configCall` has run when it returns (unless a table
  // could not be read, which the registry reports).
  auto finish = [configCall] {
    if (configCall) configCall();
  };
  CoreHooks::LoadConfigTables(finish);
  // Set after the tables are loaded, so `configCall` still sees IsInit as false during the first
  // start.
  IsInit = true;
}

void PlatformMgr::SetAddin(PlatformAddin* addinObj) { _addinObj = addinObj; }
PlatformAddin* PlatformMgr::GetAddin() const { return _addinObj.get(); }
void PlatformMgr::Update() { _CurSDKBass->Update(); }

// --- Clock and timer ---

DateTime PlatformMgr::NowTime() {
  PlatformMgr& mgr = Instance();
  if (mgr.clockOverride) return mgr.clockOverride();
  return mgr._CurSDKBass->GetCurNowTime();
}

void PlatformMgr::RunTimeCall(double time, Action finishCall) {
  PlatformAddin* addin = _addinObj.get();
  if (!addin) {
    engine::Log::Warning("RunTimeCall before the platform scene object exists; the timer is dropped");
    return;
  }
  addin->RunTimeCall(time, std::move(finishCall));
}

// --- Assets ---

// Any other load model loads nothing and calls nothing back.
void PlatformMgr::LoadTexture(const std::string& name, TextureCall callBack) {
  if (_curLoadModel == LOAD_MODEL::AA) AAManager::Instance().LoadTexture(name, std::move(callBack));
  else if (_curLoadModel == LOAD_MODEL::WIN)
    if (auto* w = WinLoadManager::Instance()) w->LoadTexture(name, std::move(callBack));
}

void PlatformMgr::LoadTemplate(const std::string& name,
                               std::function<void(std::shared_ptr<engine::TemplateAsset>)> callBack,
                               std::function<void()> failCall) {
  if (_curLoadModel == LOAD_MODEL::AA) AAManager::Instance().LoadTemplate(name, std::move(callBack), std::move(failCall));
  else if (_curLoadModel == LOAD_MODEL::WIN) {
    // WinLoadManager::Instance() can return null, unlike the AA loader, which is used as a
    // reference.
    if (auto* w = WinLoadManager::Instance()) w->LoadTemplate(name, std::move(callBack));
  } else if (failCall) {
    // With neither loader no answer can come, so the caller hears of it at once, before
    // LoadTemplate returns.
    failCall();
  }
}

void PlatformMgr::ReleaseUIPanelFromName(const std::string& name) {
  engine::Log::Debug("ReleaseUIPanelFromName " + name);
}

void PlatformMgr::LoadAudioClip(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack) {
  if (_curLoadModel == LOAD_MODEL::AA) AAManager::Instance().LoadAudioClip(name, std::move(callBack));
  else if (_curLoadModel == LOAD_MODEL::WIN)
    if (auto* w = WinLoadManager::Instance()) w->LoadAudioClip(name, std::move(callBack));
}

void PlatformMgr::LoadSprite(const std::string& name, SpriteCall callBack) {
  // Sprites come from AAManager whatever the load model is.
  AAManager::Instance().LoadSprite(name, std::move(callBack));
}

// --- Save ---

void PlatformMgr::SaveData(DataEnum fu_id, const std::string& data) { InsertSaveCache(fu_id, data); }

// Leaves the save cache untouched: a document pending there under the same name stays pending and
// is written later, after this one.
void PlatformMgr::SaveDataNow(const std::string& fu_id, const std::string& data, bool isNeedSaveToCloud) {
  _CurSDKBass->SaveData(fu_id, data, isNeedSaveToCloud);
}

void PlatformMgr::InsertSaveCache(DataEnum en, const std::string& Data) {
  // The wait runs from the moment the key became pending; later saves leave it alone.
  if (!_saveCacheTime.count(en)) Waits().since[en] = SaveClock();
  // Restarts the countdown for a key already pending; the line below replaces its text, so
  // intermediate versions are never written.
  _saveCacheTime[en] = kSaveQuietSeconds;
  _saveCacheData[en] = Data;
}

// Writes each pending key on whichever comes first, the end of its quiet period or the longest
// wait. With steps of 0.02 s, a single save is written after about five steps. A key saved again
// every 0.06 s never gets its countdown below about 0.04, so only the longest wait gets it
// written, about once a second.
void PlatformMgr::UpdateSaveCache(float fdt) {
  _CurSDKBass->UpdatePendingSaves(fdt);
  // Advances before the early return, so the fallback clock keeps running while nothing is
  // pending.
  Waits().handedTime += fdt;
  if (_saveCacheTime.empty()) return;
  const double now = SaveClock();
  // The loop works on a copy of the keys, because it erases entries and calls SaveData, and either
  // could upset an iteration over the map itself.
  std::vector<DataEnum> keys;
  keys.reserve(_saveCacheTime.size());
  for (auto& [k, t] : _saveCacheTime) keys.push_back(k);
  for (DataEnum k : keys) {
    // Looked up again for each key, since a write earlier in the loop may have changed the map.
    auto it = _saveCacheTime.find(k);
    if (it == _saveCacheTime.end() || !(it->second > 0)) continue;
    it->second -= fdt;
    auto since = Waits().since.find(k);
    // A key without a start time counts as overdue and is written now, not held back. A key
    // stamped at 5.0 is due from 5.9999 on.
    const bool waitedLong = since == Waits().since.end() || now - since->second >= kSaveMaxWaitSeconds - kSaveMaxWaitSlack;
    if (it->second <= 0 || waitedLong) {
      // Removed before the write: if SaveData leads to a new save of this key, that save becomes a
      // fresh pending entry, which erasing afterwards would lose.
      _saveCacheTime.erase(it);
      Waits().since.erase(k);
      // The text stays in _saveCacheData after the write; only an entry in _saveCacheTime marks a
      // key as pending. The last argument asks for the cloud copy too.
      _CurSDKBass->SaveData(DataEnumName(k), _saveCacheData[k], true);
    }
  }
}

void PlatformMgr::FlushSaveCache() {
  // Each pending document is written on its own: one write that fails loses no other.
  std::vector<DataEnum> keys;
  keys.reserve(_saveCacheTime.size());
  for (auto& [k, t] : _saveCacheTime) keys.push_back(k);
  // Emptied before the writes, so a later UpdateSaveCache does not write these documents a second
  // time.
  _saveCacheTime.clear();
  Waits().since.clear();
  for (DataEnum k : keys) {
    const std::string name = DataEnumName(k);
    try {
      _CurSDKBass->SaveData(name, _saveCacheData[k], true);
    } catch (const std::exception& e) {
      engine::Log::Error("Saving \"" + name + "\" at shutdown failed: " + e.what());
    } catch (...) {
      // Catches what does not derive from std::exception, so that such a failure cannot end the
      // loop either.
      engine::Log::Error("Saving \"" + name + "\" at shutdown failed");
    }
  }
  // Comes last, so that whatever the SaveData calls above left pending inside the platform layer
  // is flushed as well.
  _CurSDKBass->FlushPendingSaves();
}

std::optional<std::string> PlatformMgr::LoadData(const std::string& fu_id) { return _CurSDKBass->LoadData(fu_id); }
void PlatformMgr::SaveCloudCacahe(bool isReset) { _CurSDKBass->SaveCloudCacahe(isReset, false); }
void PlatformMgr::ResetCloudData() { _CurSDKBass->ResetCloudData(); }

// --- Device and settings ---

void PlatformMgr::Shake() {
  // The player's setting is checked here, so callers may ask for a shake without testing it.
  if (CoreHooks::IsZhenping()) _CurSDKBass->Shake();
}

bool PlatformMgr::IsGM() { return _CurSDKBass->IsGM(); }

// --- Plain forwards ---

void PlatformMgr::PlayAds(const Action& call, const std::string& adsScene, const std::string& adsSceneEx) {
  _CurSDKBass->PlayAds(call, adsScene, adsSceneEx);
}
bool PlatformMgr::IsCebianlan() { return _CurSDKBass->IsCebianlan(); }
void PlatformMgr::SkipToCebianlan() { _CurSDKBass->SkipToCebianlan(); }
void PlatformMgr::PushRank(int32_t data) { _CurSDKBass->PushRank(data); }
bool PlatformMgr::IsReady() { return _CurSDKBass->IsReady(); }
bool PlatformMgr::IsTianjiaZhuomian() { return _CurSDKBass->IsTianjiaZhuomian(); }
void PlatformMgr::TianjiaZhuomian() { _CurSDKBass->TianjiaZhuomian(); }
void PlatformMgr::EventRecord(const std::string& key) { _CurSDKBass->EventRecord(key); }
void PlatformMgr::ShowWxRank(engine::RawImage* content) { _CurSDKBass->ShowWxRank(content); }
void PlatformMgr::HideWxRank() { _CurSDKBass->HideWxRank(); }
void PlatformMgr::GotoShare(const Action& call) { _CurSDKBass->GotoShare(call); }
bool PlatformMgr::IsShowGameClub() { return _CurSDKBass->IsShowGameClub(); }
void PlatformMgr::ShowGameClub(engine::GameObject* btn) { _CurSDKBass->ShowGameClub(btn); }
void PlatformMgr::HideGameClub() { _CurSDKBass->HideGameClub(); }
void PlatformMgr::GetUserInfo(const std::function<void(const std::string&, const std::string&)>& successCallback,
                              const Action& failCallback, bool isRequestOnNoShouQuan) {
  _CurSDKBass->GetUserInfo(successCallback, failCallback, isRequestOnNoShouQuan);
}
void PlatformMgr::GetShiLiRank(const SDKBass::ShiLiRankCall& callback) { _CurSDKBass->GetShiLiRank(callback); }
void PlatformMgr::SetShiLiRank(const Action& callback) { _CurSDKBass->SetShiLiRank(callback); }
void PlatformMgr::GetWorldRank(const SDKBass::RankCall& callback) { _CurSDKBass->GetWorldRank(callback); }
void PlatformMgr::SetWorldRank(const Action& callback) { _CurSDKBass->SetWorldRank(callback); }
// `start` and `end` are passed on as given, neither checked nor put in order; their meaning is up
// to the platform layer.
void PlatformMgr::GetZJShiLianRank(int32_t bossId, const SDKBass::RankCall& callback, int32_t start, int32_t end) {
  _CurSDKBass->GetZJShiLianRank(bossId, callback, start, end);
}
void PlatformMgr::SetZJShiLianRank(int32_t bossId, const Action& callback) { _CurSDKBass->SetZJShiLianRank(bossId, callback); }
void PlatformMgr::GetWuLinDaHuiRank(const SDKBass::RankCall& callback, int32_t start, int32_t end) {
  _CurSDKBass->GetWuLinDaHuiRank(callback, start, end);
}
void PlatformMgr::SetWuLinDaHuiRank(const Action& callback, bool isReset) { _CurSDKBass->SetWuLinDaHuiRank(callback, isReset); }
void PlatformMgr::HideKeyboard() { _CurSDKBass->HideKeyboard(); }
void PlatformMgr::ShowKeyboard(const std::string& confirmType, int32_t maxInputLength, bool multiple,
                               const std::string& defaultValue) {
  _CurSDKBass->ShowKeyboard(confirmType, maxInputLength, multiple, defaultValue);
}
void PlatformMgr::AddKeyboardInputEvent(const SDKBass::TextCall& onInput) { _CurSDKBass->AddKeyboardInputEvent(onInput); }
// std::function objects cannot be compared with each other, so finding the handler to remove is
// left entirely to the platform layer.
void PlatformMgr::SubKeyboardInputEvent(const SDKBass::TextCall& onInput) { _CurSDKBass->SubKeyboardInputEvent(onInput); }
void PlatformMgr::ScreenAdaptive() { _CurSDKBass->ScreenAdaptive(); }
std::string PlatformMgr::GetPlatformOpenId() { return _CurSDKBass->GetPlatformOpenId(); }
void PlatformMgr::GetInviteInfo(const SDKBass::InviteCall& callback) { _CurSDKBass->GetInviteInfo(callback); }
void PlatformMgr::GetBiTime(const Action& callback) { _CurSDKBass->GetBiTime(callback); }
void PlatformMgr::GetBiTimeNoNextDay(const Action& callback) { _CurSDKBass->GetBiTimeNoNextDay(callback); }
// Capability questions like this one are put to the platform layer on each call; the facade stores
// no answer.
bool PlatformMgr::IsHaveFriendRank() { return _CurSDKBass->IsHaveFriendRank(); }
bool PlatformMgr::IsNeiGou() { return _CurSDKBass->IsNeiGou(); }
