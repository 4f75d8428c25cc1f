#include "config/LangConfigSetStr.h"

#include "config/HelperMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void LangConfigSetStr::Start() {
  auto* text = GetComponent<engine::Text>();
  if (!text) return;
  switch (_langEnum) {
    case LangEnum::Lang1: text->SetText(HelperMgr::GetLang1(_KeySet)); break;
    case LangEnum::Lang2: text->SetText(HelperMgr::GetLang2(_KeySet)); break;
    case LangEnum::Lang3: text->SetText(HelperMgr::GetLang3(_KeySet)); break;
    default: break;  // any other value leaves the scene's text
  }
}

REGISTER_COMPONENT(LangConfigSetStr, engine::Component) {
  type.Field("_langEnum", &LangConfigSetStr::_langEnum);
  type.Field("_KeySet", &LangConfigSetStr::_KeySet);
}
