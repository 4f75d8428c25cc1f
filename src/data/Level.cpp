#include "data/Level.h"

int32_t Level::GetFightBGId() const {
  if (_Data.fightBgId > maxBGId) return maxBGId;
  if (_Data.fightBgId < 2) return 1;
  return _Data.fightBgId;
}
