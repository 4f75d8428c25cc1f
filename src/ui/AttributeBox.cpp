/*
 * Start subscribes to FlushAttribute and draws the first value at once; each event then leads back
 * to ResetInit, which asks for the total anew. No value is kept between redraws.
 */
#include "ui/AttributeBox.h"

#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(AttributeBox, engine::Component) {
  type.Field("attributeType", &AttributeBox::attributeType);
  type.Field("txtValue", &AttributeBox::txtValue);
  type.Field("isNeedBitFont", &AttributeBox::isNeedBitFont);
  type.Method("ResetInit", &AttributeBox::ResetInit);
}

void AttributeBox::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::FlushAttribute, this, &AttributeBox::OnFlushAttribute);
  listening_ = true;
  ResetInit();
}

void AttributeBox::OnDestroy() {
  // An object destroyed before its Start never subscribed, so the flag prevents the removal of a
  // listener that was not added.
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::FlushAttribute, this, &AttributeBox::OnFlushAttribute);
  listening_ = false;
}

void AttributeBox::ResetInit() {
  const int64_t value = GlobalFunc::GetAttributeValue(static_cast<int>(attributeType));
  if (!txtValue.IsLive()) return;
  txtValue->SetText(isNeedBitFont ? GlobalFunc::GetNumberBitFontText(value, false) : std::to_string(value));
}
