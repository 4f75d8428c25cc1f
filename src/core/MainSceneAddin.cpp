/*
 * Runs the opening steps of the main scene and a delayed check of the window queue. The
 * component's field and methods are registered by name so that scene data can reach them.
 * DelayCheckWindowMgr only arms a countdown, which Update runs down before calling CheckWindowMgr;
 * arming it again restarts the delay, so several calls in quick succession lead to one check.
 */
#include "core/MainSceneAddin.h"

#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformMgr.h"
#include "core/WindowsManager.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(MainSceneAddin, engine::Component) {
  type.Field("RootPanel", &MainSceneAddin::RootPanel);
  type.Method("CheckWindowMgr", &MainSceneAddin::CheckWindowMgr);
  type.Method("DelayCheckWindowMgr", &MainSceneAddin::DelayCheckWindowMgr);
  type.Method("FinishNewShow", &MainSceneAddin::FinishNewShow);
}

engine::Hook<void(engine::GameObject*)> GameHooks::LoadDeveloperTools{[](engine::GameObject* canvas) {
  if (!canvas) return;
  GlobalFunc::LoadTemplate("Tools/GM", canvas, [](engine::GameObject* gm) { gm->SetName("GM"); });
}};

void MainSceneAddin::Start() {
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance())
    audio->PlayMusic(GlobalFunc::Instance().NORMAL_BGM);
  if (PlatformMgr::Instance().IsGM()) GameHooks::LoadDeveloperTools(engine::GameObject::Find("Canvas"));
  WindowsManager::Instance().Init();
  if (RootPanel) RootPanel->SetActive(true);
  GameHooks::GuidMgrInit();
}

void MainSceneAddin::Update() {
  if (fdtCheck > 0) {
    fdtCheck -= engine::Time::deltaTime();
    if (fdtCheck <= 0) {
      // Zero means idle. It is set before the check, so a countdown armed during CheckWindowMgr is
      // not wiped out.
      fdtCheck = 0;
      CheckWindowMgr();
    }
  }
}

void MainSceneAddin::CheckWindowMgr() { WindowsManager::Instance().CheckMission(); }

void MainSceneAddin::DelayCheckWindowMgr() { fdtCheck = kCheckDelay; }

void MainSceneAddin::FinishNewShow() {
  if (RootPanel) RootPanel->SetActive(true);
}
