#pragma once
#include "config/ContentCheck.h"

// With templates given: every stall row of the market page ("UIFangShiPanel", each
// UIFangshiItem's fangshiId) is a stall of fangshi_cf.json, so no row reads a stall the
// tables lack.
ContentRule StallPageTemplate();
// The level rows of each stall in fangshi_lv_cf.json form one unbroken run of rows.
ContentRule StallLevelGroups();
// Every automatic-attack level from 2 on needs experience above 0: the panel's bar divides by
// it, and a step for nothing would rise to the top level at once.
ContentRule AutoAttackExperience();
