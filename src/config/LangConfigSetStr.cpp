#include "config/LangConfigSetStr.h"

#include "config/HelperMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void LangConfigSetStr::Start() {
  // On the loading screen a notice can start before the tables arrive: it waits for them, so
  // it shows its text rather than its key.
  if (HelperMgr::Instance().IsLoaded()) ShowText();
  else StartCoroutine(ShowTextWhenLoaded());
}

engine::Routine LangConfigSetStr::ShowTextWhenLoaded() {
  co_await engine::WaitUntil{[] { return HelperMgr::Instance().IsLoaded(); }};
  ShowText();
}

void LangConfigSetStr::ShowText() {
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
