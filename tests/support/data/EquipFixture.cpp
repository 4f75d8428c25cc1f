/*
 * Starts the registry from golden documents over three layers of tables, and stands in for the
 * game's attribute totals. The constructor plants, builds and settles, so a test begins with the
 * setup's saves flushed and its events forgotten. Attribute queries go through a hook that asks
 * the equipment afresh each time.
 */
#include "support/data/EquipFixture.h"

#include <stdexcept>

#include "core/GameHooks.h"
#include "data/DataHooks.h"
#include "data/ZhenWuDian.h"
#include "support/config/ConfigFixture.h"

namespace testing_support {

EquipFixture::EquipFixture() {
  auto tables = FixtureTables("data/tables");
  // Later layers win, so data/equip replaces a file of the same name in data/items.
  for (const char* layer : {"data/items", "data/equip"})
    for (auto& [file, text] : FixtureTables(layer)) tables[file] = text;
  if (!LoadConfigTables(tables)) throw std::runtime_error("The equipment fixture tables did not load");
  PlantGoldens();
  // The attribute totals as far as the equipment makes them: the worn pieces, and the
  // trinkets for ShouYi and FuYuan; Power is the sum of the others.
  GameHooks::GetAttributeValue.Install([this](int attribute) -> int64_t {
    auto share = [this](int a) -> int64_t {
      auto at = static_cast<EAttribute>(a);
      int64_t v = Eq().GetEquipTotalAttribute(at);
      if (at == EAttribute::ShouYi || at == EAttribute::FuYuan) v += Eq().GetQiWuAttribute(at);
      return v;
    };
    if (attribute != static_cast<int>(EAttribute::Power)) return share(attribute);
    int64_t sum = 0;
    for (int a = 2; a <= 12; ++a) sum += share(a);
    return sum;
  });
  DataHooks::SwitchWeapon.Install([this](int equipId) { switchedTo.push_back(equipId); });
  Build().CtorLastCheck();
  Settle();
}

void EquipFixture::OwnArtifacts(const std::vector<int>& ids) {
  std::string list;
  for (int id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  // Written out first, so a pending save cannot later overwrite the planted document.
  Flush();
  // Ids 4 and 5 give {"shenQiList":[4,5]}; no ids give an empty array.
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
