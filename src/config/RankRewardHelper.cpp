/*
 * Only names the file; the lookups come from RankBandTable.
 */
#include "config/RankRewardHelper.h"

RankRewardHelper::RankRewardHelper() : RankBandTable("Config/rank_reward_cf.json") {}
