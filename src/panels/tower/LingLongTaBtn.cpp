/*
 * Keeps the entry's lock mark in step with the system-open data: Refresh asks whether the tower is
 * open and shows lockTip only while it is not.
 */
#include "panels/tower/LingLongTaBtn.h"

#include "config/ConfigEnums.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(LingLongTaBtn, engine::Component) {
  type.Field("lockTip", &LingLongTaBtn::lockTip);
  type.Method("Refresh", &LingLongTaBtn::Refresh);
}

void LingLongTaBtn::Refresh() {
  const bool open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::LingLongTa);
  if (lockTip.IsLive()) lockTip->SetActive(!open);
}
