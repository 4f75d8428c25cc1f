/*
 * Decodes the template's string through the save codec and puts three copies of it on the text
 * element.
 */
#include "ui/GetPassStr.h"

#include "core/SaveSystem.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(GetPassStr, engine::Component) { type.Field("miwen", &GetPassStr::miwen); }

void GetPassStr::Start() {
  std::string plain;
  try {
    plain = SaveSystem::ByteStringToString(miwen);
  } catch (const SaveDecodeError& e) {
    engine::Log::Warningf("GetPassStr: the text of its template cannot be deciphered ({}); nothing is shown", e.what());
    // The element keeps the text it already had.
    return;
  }
  std::string shown;
  // Each copy ends in a line holding one space, including the last.
  for (int i = 0; i < 3; ++i) shown += plain + "\n \n";
  if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(shown);
}
