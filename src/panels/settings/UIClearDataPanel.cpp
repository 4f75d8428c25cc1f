#include "panels/settings/UIClearDataPanel.h"

#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(UIClearDataPanel, engine::Component) {
  type.Field("desc", &UIClearDataPanel::desc);
  type.Method("Click", &UIClearDataPanel::Click);
  type.Method("Close", &UIClearDataPanel::Close);
}

void UIClearDataPanel::Click() {
  // Clears every module, writes the cloud copy, resets the tournament score and loads the
  // boot scene at the end of this frame.
  PlatformMgr::Instance()._CurSDKBass->ClearAllData();
  // Until the boot scene is in, the main scene runs on and its saves go to the cleared
  // records. Once it is gone, the cleared documents are written and the registry is built
  // again from them, so nothing the old run's modules still held can reach the new run.
  engine::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  engine::Ref<engine::GameObject> oldScene(root);
  engine::World::Current().AtEndOfFrame([oldScene] {
    if (oldScene.IsLive()) {
      engine::Log::Warning("UIClearDataPanel: the scene was not replaced; the modules are kept");
      return;
    }
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetAllInit();
  });
}

void UIClearDataPanel::OnDestroy() { PlatformMgr::Instance().ReleaseUIPanelFromName(kPanelName); }

void UIClearDataPanel::Close() { engine::GameObject::Destroy(gameObject()); }
