#pragma once
#include "config/ContentCheck.h"

// The trial bosses' content: every boss of the trial-boss table has its template (the spear
// boss, weapon type 2, with the variant unit that follows the hero's clips, the others with the
// plain one), with "damagePos", "effectPos", the speech bubble "dialog", the caption
// "DaZhaoFontShow" with its opacity group, and the finishing-move effect "dazhao" whose clip
// "animation" carries "fire" and "jiesuan" (without "jiesuan" the trial never ends); the boss's
// own skeleton comes first and has the clips the fight plays; its background exists. Runs only
// when the check is given the assets' templates.
ContentRule TrialTemplates();

// The fight looks defences up by the id of the unit it strikes, which in a trial is the trial
// boss's: an enemy that shares that id must have no defences, or the trial would be scored
// against a monster's armour.
ContentRule TrialBossIdsHaveNoDefences();
