/*
 * Start switches off whatever the list holds at that moment, so the list must be filled before
 * then; OnDestroy switches the surviving objects on, whatever their state was before.
 */
#include "core/widgets/OpenPanelCloseAddin.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(OpenPanelCloseAddin, engine::Component) {
  type.Field("hideObjList", &OpenPanelCloseAddin::hideObjList);
}

void OpenPanelCloseAddin::Start() {
  for (auto& obj : hideObjList)
    if (obj) obj->SetActive(false);
}

void OpenPanelCloseAddin::OnDestroy() {
  // Keeps an exception from leaving OnDestroy.
  try {
    for (auto& obj : hideObjList)
      if (obj.IsLive()) obj->SetActive(true);
  } catch (const std::exception& e) {
    // The objects after the failing one stay hidden.
    engine::Log::Error(std::string("OpenPanelCloseAddin -----") + e.what());
  }
}
