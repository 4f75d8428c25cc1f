#include "support/data/EquipFixture.h"

#include <stdexcept>

#include "data/DataHooks.h"
#include "data/ZhenWuDian.h"
#include "support/config/ConfigFixture.h"

namespace testing_support {

EquipFixture::EquipFixture() {
  auto tables = FixtureTables("data/tables");
  for (const char* layer : {"data/items", "data/equip"})
    for (auto& [file, text] : FixtureTables(layer)) tables[file] = text;
  if (!LoadConfigTables(tables)) throw std::runtime_error("The equipment fixture tables did not load");
  PlantGoldens();
  DataHooks::SwitchWeapon.Install([this](int equipId) { switchedTo.push_back(equipId); });
  Build().CtorLastCheck();
  Settle();
}

void EquipFixture::OwnArtifacts(const std::vector<int>& ids) {
  std::string list;
  for (int id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  Flush();
  fake().stored["ZhenWuDian"] = R"({"shenQiList":[)" + list + "]}";
  PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Load();
}

void EquipFixture::Settle() {
  Flush();
  events.Clear();
  toasts.Clear();
  switchedTo.clear();
}

}  // namespace testing_support
