#pragma once
// The "player" operations of the equipment and the storage tower (automation and test tooling):
//   Equipment.EquipWeapon INDEX        wears the weapon piece of that running index
//   Equipment.EquipHuJia INDEX         wears the armour piece of that running index
//   Equipment.EmptyWeapon              takes the weapon off
//   Equipment.ExecuteStronger INDEX    one strengthening attempt; prints true or false
//   Equipment.GetStrongerXing INDEX    prints the piece's stars
//   LingLongTa.UnlockSlot ID           unlocks a tower slot (without paying, as the panel pays)
//   LingLongTa.AddItemToSlot ID INDEX  stores the bag piece of that index (taken off first when
//                                      worn, as the storing panel does); prints true or false
//   LingLongTa.GetOutItemFromSlot INDEX  takes a stored piece out; prints its new index, or -1
namespace data_automation {
void RegisterEquipOperations();
}
