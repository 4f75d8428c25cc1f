#pragma once
#include "config/ContentCheck.h"

// The recharge panel's lists: every recharge tier row and every ingot-shop row has its own
// `id`, and every goods row a `shop_id` above 0 (a row of shop id 0 or less shows without a
// price or a limit and can never be bought).
ContentRule RechargeRows();
// The privilege panels' gift block names the first level whose package holds the gift item
// 11110: some package must hold it, or the block would promise the gift at level 0.
ContentRule PrivilegeGiftItem();
