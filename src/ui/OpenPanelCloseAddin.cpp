#include "ui/OpenPanelCloseAddin.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(OpenPanelCloseAddin, engine::Component) {
  type.Field("hideObjList", &OpenPanelCloseAddin::hideObjList);
}

void OpenPanelCloseAddin::Start() {
  for (auto& obj : hideObjList)
    if (obj.IsLive()) obj->SetActive(false);
}

void OpenPanelCloseAddin::OnDestroy() {
  try {
    for (auto& obj : hideObjList)
      if (obj.IsLive()) obj->SetActive(true);
  } catch (const std::exception& e) {
    // A failure in an object's own enable hooks leaves the objects after it hidden.
    engine::Log::Error(std::string("OpenPanelCloseAddin -----") + e.what());
  }
}
