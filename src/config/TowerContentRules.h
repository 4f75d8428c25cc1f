#pragma once
#include "config/ContentCheck.h"

// With templates given: every slot of the storage tower's panel template
// ("UILingLongTaPanel", each UILingLongTaItem's slotId) is a slot of ling_long_ta_cf.json, so
// no slot on screen shows a cost the table does not have or ignores its taps.
ContentRule TowerSlotTemplate();
