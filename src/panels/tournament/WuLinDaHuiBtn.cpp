/*
 * Toggles its own game object by whether GetAllPassLevel is above zero; CheckBtn is also
 * registered by name.
 */
#include "panels/tournament/WuLinDaHuiBtn.h"

#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(WuLinDaHuiBtn, engine::Component) { type.Method("CheckBtn", &WuLinDaHuiBtn::CheckBtn); }

void WuLinDaHuiBtn::CheckBtn() {
  gameObject()->SetActive(PlayerData::GetDataForId<Level>(DataEnum::Level).GetAllPassLevel() > 0);
}
