/*
 * Runs start-up as two strands in Update: the bar filling towards targetFillAmount, and the steps
 * from platform initialisation through the wait for saved data to ContinueStart. They meet in
 * Load, whose completion callback raises the target to 1, so that a full bar activates the scene.
 * Clearing nextScene claims the continuation for either the readiness step or TestGetPlayerData.
 * Callbacks hold an engine reference and test it, as the component may be gone when they run.
 */
#include "core/Enter.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "core/DataEnum.h"
#include "core/GameHooks.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(Enter, engine::Component) {
  type.Field("loadSceneName", &Enter::loadSceneName);
  type.Field("_loading", &Enter::_loading);
  type.Field("isPreloadOK", &Enter::isPreloadOK);
  type.Field("isLoadNextOK", &Enter::isLoadNextOK);
  type.Method("LoadSceneAsync", &Enter::LoadSceneAsync);
  type.Method("ResetStart", &Enter::ResetStart);
  type.Method("TestGetPlayerData", &Enter::TestGetPlayerData);
}

void Enter::Start() {
  if (_loading) {
    // The full width has to be read before SetJindu(0) shrinks the bar, because every later width
    // is a share of it.
    const engine::Rect r = _loading->rect();
    loadingMaxWidth = r.width;
    loadingSize = {r.width, r.height};
  }
  curAddFillScale = 0.1f;
  SetJindu(0);
  GameHooks::InitFontIcons();
  engine::Time::SetTargetFrameRate(60);
  // The asset store of the engine is ready as soon as the run starts; there is nothing to
  // initialise in the background.
  _curFillAmount = 0;
  // 0.9 is the ceiling until the scene has loaded; at 0.1 per second of scaled time the bar needs
  // about 9 seconds to get there.
  targetFillAmount = 0.9f;
}

// Caps the share at 1 and turns it into a width, keeping the height: 0.5 of a bar 400 wide gives
// 200.
void Enter::SetJindu(float baifenshu) {
  if (!_loading) return;
  const float v = std::min(baifenshu, 1.0f);
  _curFillAmount = v;
  loadingSize.x = v * loadingMaxWidth;
  _loading->sizeDelta = {loadingSize.x, _loading->sizeDelta.y};
}

void Enter::Update() {
  const float dt = engine::Time::deltaTime();

  // The countdown ends at exactly 0, which closes this block, so InitPlatform is called once.
  if (fdtNext > 0) {
    fdtNext -= dt;
    if (fdtNext <= 0) {
      fdtNext = 0;
      engine::Ref<Enter> self(this);
      PlatformMgr::Instance().InitPlatform([self] {
        if (!self) return;
        self->curAddFillScale = 0.1f;
        self->isPlatforOK = true;
      });
    }
  }

  if (_curFillAmount < targetFillAmount) {
    float v = _curFillAmount + dt * curAddFillScale;
    if (v >= targetFillAmount) {
      // The exact comparison works because Load's callback assigns the literal 1. With a lower
      // target the bar stops and waits there; on reaching 1 the fill is no longer below the
      // target, so the activation is not repeated.
      if (targetFillAmount != 1) {
        v = targetFillAmount;
      } else {
        if (asyncOperation1callop1) asyncOperation1callop1->Activate();
        if (PlatformAddin* addin = PlatformMgr::Instance().GetAddin())
          addin->GameEnterOk();
        else
          engine::Log::Warning("Enter: no platform scene object to tell that the game is entered");
        v = 1;
      }
    }
    // Stored here too because SetJindu returns early without a bar, and the fill must still
    // advance for the scene to be activated.
    _curFillAmount = v;
    SetJindu(v);
  }

  if (isPlatforOK) {
    if (continueAfterPlatform_) {
      continueAfterPlatform_ = false;
      ContinueStart();
    }
    PlatformMgr& mgr = PlatformMgr::Instance();
    const bool ready = mgr.IsReady();
    getBassFdt += dt;
    const float wait = mgr._CurSDKBass->GetWatingDataTime();
    // The wait is counted from the end of platform initialisation; once it is used up, start-up
    // goes on even if IsReady still answers no.
    if ((ready || getBassFdt >= wait) && nextScene) {
      nextScene = false;
      getBassFdt = 0;
      ContinueStart();
    }
  }
}

void Enter::ContinueStart() {
  GameHooks::CallPlayerDataCtorLastCheck();
  StartCoroutine(Load(loadSceneName));
}

engine::Routine Enter::Load(std::string name) {
  auto op = engine::SceneManager::LoadSceneAsync(kSceneFolder + name + ".scene", false);
  engine::Ref<Enter> self(this);
  op->OnCompleted([self](engine::SceneLoadOp& done) {
    if (!self) return;
    // The handle is stored before the target rises, so Update finds it when the bar is full.
    self->asyncOperation1callop1 = done.shared_from_this();
    self->targetFillAmount = 1;
    self->curAddFillScale = 2;
  });
  co_await engine::NextFrame{};
}

void Enter::LoadSceneAsync(const std::string& name) { StartCoroutine(Load(name)); }

void Enter::ResetStart() {
  PlatformMgr& mgr = PlatformMgr::Instance();
  if (mgr.IsInit) mgr._CurSDKBass->SdkRestart();
}

bool Enter::IsKnownSaveKey(const std::string& key) {
  static constexpr std::array<std::string_view, 4> kExtraKeys = {"EnterCnt", "YingsiZhengceKey", "VerifyIdcard",
                                                                 "GonggaoManager"};
  if (DataEnumFromName(key)) return true;
  return std::find(kExtraKeys.begin(), kExtraKeys.end(), key) != kExtraKeys.end();
}

// The documents are JSON text inside a JSON string, hence the two parses:
// {"data":{"file":"{\"EnterCnt\":\"3\"}"}} stores the text 3 under EnterCnt and returns 1. An
// answer without the word file, such as the {} passed when no request can be sent, returns 0
// without a warning.
int Enter::StoreTestPlayerData(const std::string& answer) {
  if (answer.find("file") == std::string::npos) return 0;
  std::string why;
  std::optional<nlohmann::json> outer = engine::ParseJson(answer, &why);
  if (!outer || !outer->is_object()) {
    engine::Log::Warning("TestGetPlayerData: the answer is not a JSON object" + (outer ? "" : " (" + why + ")"));
    return 0;
  }
  auto data = outer->find("data");
  if (data == outer->end() || !data->is_object()) {
    engine::Log::Warning("TestGetPlayerData: the answer has no \"data\" object");
    return 0;
  }
  auto file = data->find("file");
  if (file == data->end() || !file->is_string()) {
    engine::Log::Warning("TestGetPlayerData: \"data.file\" is not a text");
    return 0;
  }
  // The documents keep the order in which the back end lists them.
  std::optional<nlohmann::ordered_json> docs = engine::ParseOrderedJson(file->get<std::string>(), &why);
  if (!docs || !docs->is_object()) {
    engine::Log::Warning("TestGetPlayerData: \"data.file\" is not a JSON object" + (docs ? "" : " (" + why + ")"));
    return 0;
  }
  int stored = 0;
  PlatformMgr& mgr = PlatformMgr::Instance();
  for (auto it = docs->begin(); it != docs->end(); ++it) {
    // Each key names a save file: only the game's own keys may be written, never a name
    // chosen by the answer.
    if (!IsKnownSaveKey(it.key())) {
      engine::Log::Warning("TestGetPlayerData: dropped the unknown save key \"" + it.key() + "\"");
      continue;
    }
    if (!it.value().is_string()) {
      engine::Log::Warning("TestGetPlayerData: dropped \"" + it.key() + "\", whose document is not a text");
      continue;
    }
    mgr.SaveDataNow(it.key(), it.value().get<std::string>(), false);
    ++stored;
  }
  return stored;
}

void Enter::TestGetPlayerData() {
  PlatformMgr& mgr = PlatformMgr::Instance();
  if (!mgr.IsGM()) {
    engine::Log::Warning("TestGetPlayerData is a developer entry; this build is not in developer mode");
    return;
  }
  if (!nextScene || GameHooks::IsPlayerDataCreated()) {
    engine::Log::Warning("TestGetPlayerData: the saved data are in use already");
    return;
  }
  // From here on the answer continues start-up; the readiness step must not run it too.
  nextScene = false;
  engine::Ref<Enter> self(this);
  // Storing needs no component, so the answer is saved even when this one is gone; only the
  // continuation depends on it.
  auto goOn = [self](const std::string& answer) {
    StoreTestPlayerData(answer);
    if (!self) return;
    if (self->isPlatforOK)
      self->ContinueStart();
    else
      self->continueAfterPlatform_ = true;
  };
  PlatformAddin* addin = mgr.GetAddin();
  if (!addin) {
    engine::Log::Warning("TestGetPlayerData: no platform scene object to send the request");
    // nextScene is already false here, so without this call nothing would resume start-up.
    goOn("{}");
    return;
  }
  const engine::Settings& settings = engine::Settings::Current();
  nlohmann::json body = {{"app_id", settings.GetString("developer.appId")},
                         {"openid", settings.GetString("developer.openId")}};
  addin->WebRequestData(settings.GetString("web.miniGameBase") + "/wechat/getfile", body.dump(), goOn);
}
