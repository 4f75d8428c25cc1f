#pragma once
#include "config/ContentCheck.h"

// The trial bosses' weekly rota: at most one boss opens on each weekday (the day's boss is
// looked up by weekday), every boss has a time limit above 0 (a fight of no time would end
// before the hero strikes) and at least one full-clear row (its bonus and extra reward would
// otherwise be silently zero).
ContentRule TrialRota();
