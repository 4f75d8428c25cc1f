/*
 * Looks its text component up once at start; an object without one is left as it is.
 */
#include "ui/MyIDShow.h"

#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(MyIDShow, engine::Component) {}

void MyIDShow::Start() {
  txtId = GetComponent<engine::Text>();
  if (txtId) txtId->SetText(PlatformMgr::Instance().GetPlatformOpenId());
}
