/*
 * Registers text operations that drive the level, mission and shop modules by name. A handler
 * first states how many arguments it expects, then reads them as numbers, calls the module and
 * answers text: empty when the call returns nothing, otherwise a number, a truth value or JSON.
 * The handlers hold no state of their own.
 */
#include "data/LevelShopOperations.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataAutomation.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/Shop.h"

namespace data_automation {
namespace {

// These helpers ask the registry at every call, and the handlers capture nothing, so an operation
// reaches the module registered at that moment.
Level& TheLevel() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
Mission& TheMission() { return PlayerData::GetDataForId<Mission>(DataEnum::Mission); }
Shop& TheShop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }

}  // namespace

void RegisterLevelShopOperations() {
  AddOperation("Level.AddCatchCnt", [](const Args& a) {
    Count(a, 1);
    TheLevel().AddCatchCnt(Int(a[0]));
    return std::string();
  });
  AddOperation("Level.NextLevel", [](const Args& a) {
    Count(a, 0);
    return std::to_string(TheLevel().NextLevel());
  });
  AddOperation("Level.GetAllPassLevel", [](const Args& a) {
    Count(a, 0);
    return std::to_string(TheLevel().GetAllPassLevel());
  });
  AddOperation("Mission.AddDefeatValue", [](const Args& a) {
    Count(a, 1);
    TheMission().AddDefeatValue(Int(a[0]));
    return std::string();
  });
  AddOperation("Mission.NextMission", [](const Args& a) {
    Count(a, 0);
    TheMission().NextMission();
    return std::string();
  });
  AddOperation("Shop.ExecuteRefresh", [](const Args& a) {
    Count(a, 0);
    return Bool(TheShop().ExecuteRefresh());
  });
  AddOperation("Shop.BuyShop", [](const Args& a) {
    Count(a, 2);
    return Bool(TheShop().BuyShop(Int(a[0]), Int(a[1])));
  });
  AddOperation("Shop.AddLockItem", [](const Args& a) {
    Count(a, 1);
    return Bool(TheShop().AddLockItem(Int(a[0])));
  });
  AddOperation("Shop.Upgrade", [](const Args& a) {
    Count(a, 0);
    return Bool(TheShop().Upgrade());
  });
  AddOperation("Shop.GetShopItems", [](const Args& a) {
    Count(a, 0);
    std::string out = "[";
    for (const auto& item : TheShop().GetShopItems()) {
      // The text already holds the opening bracket, so a size above 1 means an entry was written
      // before this one; an empty offer gives [].
      if (out.size() > 1) out += ',';
      out += data_record::Write(*item);
    }
    return out + "]";
  });
}

}  // namespace data_automation
