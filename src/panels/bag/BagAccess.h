#pragma once
// The tables and modules the bag page reads, in one place.
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"

namespace bag {
inline const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
inline const EquipmentHelper& Equips() { return HelperMgr::Get<EquipmentHelper>(); }
inline Currency& Purse() { return PlayerData::GetCurrency(); }
inline Equipment& Worn() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
inline Bag& BagData() { return PlayerData::GetDataForId<Bag>(DataEnum::Bag); }
}  // namespace bag
