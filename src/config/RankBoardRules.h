#pragma once
#include "config/ContentCheck.h"

// The region names are the province texts the back end sends back and the regional panels
// show: each is a plain text (not empty, no surrounding blanks, no markup or placeholder).
ContentRule ProvinceTexts();
// The preset ranking list grows by `add_ex` a day: `score` + 36 500 x `add_ex` (a hundred
// years of days) stays within the 32-bit score.
ContentRule RankListGrowth();
