/*
 * Ties the shared rank band lookup to this table's path.
 */
#include "config/DiQuRankRewardHelper.h"

DiQuRankRewardHelper::DiQuRankRewardHelper() : RankBandTable("Config/diqu_rank_reward_cf.json") {}
