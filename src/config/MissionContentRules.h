#pragma once
#include "config/ContentCheck.h"

// The rules the mission bar and the gates that read the chain position rely on: every
// `mission_id` is its row's position `id`; a market-stall mission counts from the start of
// the game only; missions 1 to 3 can be met on the first level (kills of its monster, an art
// upgrade or an attribute), since the boss entry waits for mission 3; soft guides 2 (the
// art-upgrade go action) and 19 exist.
ContentRule MissionChain();
