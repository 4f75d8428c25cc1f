/*
 * Sets the text of a floating label and, through DeleteMy, gives its whole object back for reuse,
 * or destroys it when there is no pool manager.
 */
#include "ui/UIPiaoziAddin.h"

#include "core/EntityPoolMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIPiaoziAddin, engine::Component) {
  type.Field("show", &UIPiaoziAddin::show);
  type.Method("DeleteMy", &UIPiaoziAddin::DeleteMy);
}

void UIPiaoziAddin::ResetText(const std::string& text) {
  if (show) show->SetText(text);
}

void UIPiaoziAddin::DeleteMy() {
  engine::GameObject* obj = gameObject();
  if (EntityPoolMgr* pool = EntityPoolMgr::Instance.get())
    pool->Push(kPoolName, obj);
  else
    engine::GameObject::Destroy(obj);
}
