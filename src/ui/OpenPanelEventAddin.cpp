/*
 * Reports a panel's lifetime through EventManager with empty arguments; deactivating the panel
 * raises no close event, since that comes from OnDestroy.
 */
#include "ui/OpenPanelEventAddin.h"

#include "core/EventManager.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT(OpenPanelEventAddin, engine::Component) {}

void OpenPanelEventAddin::Start() {
  EventManager::Instance().EventTrigger(CV_EventType::StartOpenPanel, "", "", "");
}

void OpenPanelEventAddin::OnDestroy() { EventManager::Instance().EventTrigger(CV_EventType::CloseOpenPanel, "", "", ""); }
