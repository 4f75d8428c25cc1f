#include "data/PlayerRank.h"

int32_t PlayerRank::GetMyRank() const {
  if (!player100WorldRank || !player100WorldRank->me) return 9999;
  return player100WorldRank->me->rank;
}
