/*
 * Writes WUXIA_VERSION, a string the build must define, into the text on the same object, and does
 * nothing where there is no text.
 */
#include "ui/VersionShow.h"

#include <string>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

#ifndef WUXIA_VERSION
#error "the build sets WUXIA_VERSION to the project's version"
#endif

REGISTER_COMPONENT(VersionShow, engine::Component) {}

const char* VersionShow::AppVersion() { return WUXIA_VERSION; }

void VersionShow::Start() {
  if (auto* text = GetComponent<engine::Text>()) text->SetText(std::string("ver ") + AppVersion());
}
