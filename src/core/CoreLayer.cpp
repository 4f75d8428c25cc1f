#include "core/CoreLayer.h"

#include "core/AAManager.h"
#include "core/CameraAutoSize.h"
#include "core/CoreHooks.h"
#include "core/CountTimeMgr.h"
#include "core/CountingTimeBox.h"
#include "core/Enter.h"
#include "core/EntityPoolMgr.h"
#include "core/EventManager.h"
#include "core/GCMgr.h"
#include "core/GameAppLoadAddin.h"
#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/MainSceneAddin.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformAddin.h"
#include "core/PlatformLoginAddin.h"
#include "core/PlatformMgr.h"
#include "core/RenderSetup.h"
#include "core/SaveSystem.h"
#include "core/ScreenAdaptive.h"
#include "core/SetCanvasPosYAddin.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "core/WinLoadManager.h"
#include "core/WindowsManager.h"
#include "core/XingnengReset.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/host/Runtime.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// What the core needs from every run before the boot scene loads.
void StartCore(engine::Runtime& rt) {
  SaveSystem::ConfigureFromSettings(rt.settings());
  // Documents saved in the last moments before an orderly end are written, not lost.
  rt.world().AddShutdownHook([] {
    if (PlatformMgr::HasInstance()) PlatformMgr::Instance().FlushSaveCache();
  });
}

void ResetCoreLayer() {
  CoreHooks::Reset();
  GameHooks::Reset();
  WidgetHooks::Reset();
  GCMgr::releaseUnusedAssets.Reset();
  GCMgr::forceCollect.Reset();
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  AAManager::ResetInstance();
  WindowsManager::ResetInstance();
  EventManager::ResetInstance();
  GlobalFunc::attributeValueDic.clear();
  SaveSystem::ResetToDefaults();
}
}  // namespace

void RegisterCoreLayer() {
  engine::Layers::Add({"core", &RegisterCoreLayer, &ResetCoreLayer, &StartCore});

  // The core's component classes, each described beside its class.
  engine::RegisterComponents<
      // start-up and the platform
      Enter, PlatformAddin, PlatformLoginAddin, GameAppLoadAddin, MainSceneAddin, WinLoadManager,
      // screen and rendering presets
      ScreenAdaptive, SetCanvasPosYAddin, CameraAutoSize, RenderSetup, XingnengReset,
      // managers
      UIOpenPanelMgr, CountTimeMgr, EntityPoolMgr, GCMgr, MusicAndSoundManager, PreLoadManager, CountingTimeBox>();

  // Hooks the core installs into the engine.
  engine::ParticleSystem::Park.Install(&EntityPoolMgr::ParkEffect);
}
