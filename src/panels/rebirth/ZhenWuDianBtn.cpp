/*
 * Shows the lock mark while SystemOpen reports the hall as closed; the state is read at the start
 * and on each Refresh call, with no listener for changes.
 */
#include "panels/rebirth/ZhenWuDianBtn.h"

#include "config/ConfigEnums.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(ZhenWuDianBtn, engine::Component) {
  type.Field("lockTip", &ZhenWuDianBtn::lockTip);
  type.Method("Refresh", &ZhenWuDianBtn::Refresh);
}

void ZhenWuDianBtn::Refresh() {
  const bool open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::ZhenWuDian);
  if (lockTip.IsLive()) lockTip->SetActive(!open);
}
