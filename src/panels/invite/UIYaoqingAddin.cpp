/*
 * Puts a count into slot 0 of a localized text and shows it on the badge's label; without a live
 * label it does nothing.
 */
#include "panels/invite/UIYaoqingAddin.h"

#include <string>

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIYaoqingAddin, engine::Component) { type.Field("content", &UIYaoqingAddin::content); }

void UIYaoqingAddin::SetValueContent(int cnt) {
  if (!content.IsLive()) return;
  std::string text = HelperMgr::GetLang2("haixuyaoqing");
  GlobalFunc::FillBuilder(text, 0, std::to_string(cnt));
  content->SetText(text);
}
