/*
 * Asks the platform once, in Start, and shows or hides its own object by the answer.
 */
#include "panels/privilege/TeQuanBtn.h"

#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(TeQuanBtn, engine::Component) {}

void TeQuanBtn::Start() { gameObject()->SetActive(PlatformMgr::Instance().IsNeiGou()); }
