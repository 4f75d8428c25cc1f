#pragma once
// What the tower's panels look up: the module, the slot table, the unlock item and texts.
#include <string>

#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/LingLongTaHelper.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"

namespace tower {

inline LingLongTa& Tower() { return PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa); }
inline const LingLongTaHelper& Slots() { return HelperMgr::Get<LingLongTaHelper>(); }
inline const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
inline int UnlockItemId() { return HelperMgr::Get<CanshuHelper>().GetLingLongTaUnlockNeedItemId(); }
// A text of the first table with {0} filled.
std::string Lang1With(const std::string& key, const std::string& arg0);
// The item's name in its quality colour, white shown as white.
std::string ColouredName(int itemId);

}  // namespace tower
