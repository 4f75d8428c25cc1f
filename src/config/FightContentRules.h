#pragma once
#include "config/ContentCheck.h"

// The templates the fight loads by the tables' addresses: every hero template of the weapon
// table and every enemy template of the enemy table exists, carries its skeleton (and an
// enemy its unit and its "damagePos" and "effectPos"), and its skeleton data has the clips,
// skins and "fire" events the fight plays; the eleven backgrounds exist. Runs only when the
// check is given the assets' scenes and templates.
ContentRule FightTemplates();
