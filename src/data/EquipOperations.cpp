/*
 * Registers script operations for worn equipment and the tower slots. Arguments that name a piece
 * or a slot are mostly checked by EquipPiece and SlotId first, which throw with a readable reason
 * before a module is changed. Pieces are addressed by their running index, not by item id, since
 * the index picks out one piece in the bag.
 */
#include "data/EquipOperations.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/LingLongTaHelper.h"
#include "data/Currency.h"
#include "data/DataAutomation.h"
#include "data/Equipment.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"

namespace data_automation {
namespace {

// The running index of a piece of equipment in the bag.
int EquipPiece(const std::string& text) {
  int index = Int(text);
  int itemId = PlayerData::GetCurrency().GetItemIdWithIndex(index);
  // Item id 0 is the lookup's answer for an unknown index, and it must be caught before the type
  // is asked for.
  if (itemId == 0) throw std::invalid_argument("no piece has the index " + text);
  if (HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) != EBagItemType::Equipment)
    throw std::invalid_argument("the piece of index " + text + " is no equipment");
  return index;
}

int SlotId(const std::string& text) {
  int id = Int(text);
  if (!HelperMgr::Get<LingLongTaHelper>().ContainSlotId(id)) throw std::invalid_argument("no tower slot " + text);
  return id;
}

Equipment& Eq() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
LingLongTa& Tower() { return PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa); }

}  // namespace

void RegisterEquipOperations() {
  AddOperation("Equipment.EquipWeapon", [](const Args& a) {
    Count(a, 1);
    Eq().EquipWeapon(EquipPiece(a[0]));
    return std::string();
  });
  AddOperation("Equipment.EquipHuJia", [](const Args& a) {
    Count(a, 1);
    Eq().EquipHuJia(EquipPiece(a[0]));
    return std::string();
  });
  AddOperation("Equipment.EmptyWeapon", [](const Args& a) {
    Count(a, 0);
    Eq().EmptyWeapon();
    return std::string();
  });
  AddOperation("Equipment.ExecuteStronger", [](const Args& a) {
    Count(a, 1);
    return Bool(Eq().ExecuteStronger(EquipPiece(a[0])));
  });
  AddOperation("Equipment.GetStrongerXing", [](const Args& a) {
    Count(a, 1);
    // Takes the number as it is, without the EquipPiece check.
    return std::to_string(Eq().GetStrongerXing(Int(a[0])));
  });
  AddOperation("LingLongTa.UnlockSlot", [](const Args& a) {
    Count(a, 1);
    Tower().UnlockSlot(SlotId(a[0]));
    return std::string();
  });
  AddOperation("LingLongTa.AddItemToSlot", [](const Args& a) {
    Count(a, 2);
    const int slot = SlotId(a[0]);
    const int index = Int(a[1]);
    // Looked up before anything is taken off, so an unknown index throws with the worn equipment
    // unchanged.
    auto piece = PlayerData::GetCurrency().GetItemWithIndex(index);
    if (!piece) throw std::invalid_argument("no piece has the index " + a[1]);
    // A piece being worn is taken off first, so that it is not worn and slotted at the same time.
    // Weapon and armour are compared separately because each has its own index.
    if (Eq().GetEquipWeaponIndex() == index) Eq().EmptyWeapon();
    if (Eq().GetEquipHuJiaIndex() == index) Eq().EmptyHuJia();
    return Bool(Tower().AddItemToSlot(slot, piece));
  });
  AddOperation("LingLongTa.GetOutItemFromSlot", [](const Args& a) {
    Count(a, 1);
    auto back = Tower().GetOutItemFromSlot(Int(a[0]));
    // Answers the running index of the piece that came out, or -1 when the tower gave none back.
    return std::to_string(back ? back->index : -1);
  });
}

}  // namespace data_automation
