/*
 * Asks the platform layer once, at Start, and sets the object active or inactive to match.
 */
#include "core/PlatformLoginAddin.h"

#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(PlatformLoginAddin, engine::Component) { type.Field("Ruanzhu", &PlatformLoginAddin::Ruanzhu); }

void PlatformLoginAddin::Start() {
  if (Ruanzhu) Ruanzhu->SetActive(PlatformMgr::Instance()._CurSDKBass->IsShowRuanZhu());
}
