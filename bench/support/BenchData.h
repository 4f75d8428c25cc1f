#pragma once
// What the data benchmarks share: a platform layer that keeps the documents in memory, and the
// shipped tables loaded into a fresh table registry.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "config/CurrencyHelper.h"
#include "data/Currency.h"
#include "data/DataRecord.h"
#include "data/Equipment.h"
#include "data/LingLongTa.h"
#include "data/Shop.h"
#include "data/WuXue.h"
#include "data/ZJShiLian.h"

namespace bench_data {

class MemoryPlatform : public SDKBass {
 public:
  static inline std::map<std::string, std::string> stored;
  void SaveData(const std::string& key, const std::string& data, bool) override { stored[key] = data; }
  std::optional<std::string> LoadData(const std::string& key) override {
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
  }
};

// The platform facade answers from MemoryPlatform::stored from now on.
inline void UseMemoryPlatform() {
  PlatformMgr::SetPlatformFactory([] { return std::make_unique<MemoryPlatform>(); });
  PlatformMgr::ResetInstance();
}

// The tables of assets/config (or the ones given), merged as the build merges them.
inline bool LoadTables(const std::map<std::string, std::string>& tables) {
  bool done = false;
  HelperMgr::ResetInstance();
  HelperMgr::Instance().ConfigHelperFromText(MergeTables(tables), [&done] { done = true; });
  return done;
}
inline bool LoadShippedTables() {
  return LoadTables(ReadTableFolder(std::filesystem::path(WUXIA_ASSETS_DIR) / "config"));
}

// A purse far into the game: every currency (ids 1 to 17) with a 22-digit amount, then
// `pieces` single pieces cycling through `itemIds`, one in seven marked new.
inline CurrencyData RichPurse(const std::vector<int>& itemIds, int pieces) {
  CurrencyData purse;
  for (int id = 1; id <= 17; ++id) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->index = purse.index++;
    rec->bigCnt = "98765432109876543210" + std::to_string(id);
    purse.data.push_back(rec);
  }
  for (int i = 0; i < pieces; ++i) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = itemIds[static_cast<size_t>(i) % itemIds.size()];
    rec->index = purse.index++;
    rec->cnt = 1;
    rec->isNew = i % 7 == 0;
    purse.data.push_back(rec);
  }
  return purse;
}

// A player far into the game: a rich purse, 500 item pieces, learned arts, a full shop and
// tower, trials fought.
inline void PlantLateGame() {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  std::vector<int> itemIds;
  for (const auto& row : items.config.root)
    if (row.type != EBagItemType::Currency) itemIds.push_back(row.item_id);
  CurrencyData purse = RichPurse(itemIds, 500);
  auto& s = MemoryPlatform::stored;
  s["Currency"] = data_record::Write(purse);

  WuXueData arts;
  for (int i = 0; i < 12; ++i) {
    auto art = std::make_shared<WuXueItemData>();
    art->id = 30010 + 10 * i;
    art->lv = 40 + i;
    art->curAttribute1Value = 5000 + i;
    art->lastResume = "123456789";
    art->lastlastResume = "98765432";
    (i % 3 == 0 ? arts.jian : i % 3 == 1 ? arts.dao : arts.qiang).push_back(art);
  }
  s["WuXue"] = data_record::Write(arts);

  ShopData shop;
  shop.shopLv = 10;
  for (int i = 0; i < 8; ++i) shop.shopItems.push_back(std::make_shared<ShopItemData>(ShopItemData{i, 1001 + i, i < 3, 160}));
  shop.lockShopIndex = {0, 1, 2};
  s["Shop"] = data_record::Write(shop);

  LingLongTaData tower;
  for (int i = 1; i <= 20; ++i) {
    auto slot = std::make_shared<LingLongTaItem>();
    slot->slotId = i;
    slot->saveItem = std::make_shared<CurrencyItem>(*purse.data[17 + static_cast<size_t>(i)]);
    tower.list.push_back(slot);
  }
  s["LingLongTa"] = data_record::Write(tower);

  EquipmentData equip;
  for (int i = 0; i < 60; ++i) equip.equipItems.push_back(std::make_shared<EquipItemData>(EquipItemData{17 + i, i % 20}));
  s["Equipment"] = data_record::Write(equip);

  ZJShiLianData trial;
  trial.challengePersonRandValue = 1.3f;
  for (int id : {10010, 20010, 30010})
    trial.bossHurt.push_back(std::make_shared<ZJShiLianBossItem>(ZJShiLianBossItem{id, 123456789003, "3/7/2024 9:05:01 PM"}));
  s["ZJShiLian"] = data_record::Write(trial);
}


}  // namespace bench_data
