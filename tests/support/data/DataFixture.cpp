/*
 * Gives each test a fresh registry on a fake platform with a fixed clock and fixture tables. A
 * test first plants documents, straight into the fake's store, then calls Build() to read them.
 * Saves wait in the platform's cache until Flush() writes them out. The destructor drops the
 * registry and clears the hooks.
 */
#include "support/data/DataFixture.h"

#include <fstream>
#include <sstream>

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "support/config/ConfigFixture.h"
#include "support/Harness.h"

namespace testing_support {

DateTime GoldenClock() { return DateTime(2024, 3, 7, 21, 5, 1); }

// Throws when the file cannot be opened. Line breaks at the end of the file are cut, as they are
// no part of the document.
std::string GoldenDocument(const std::string& key) {
  std::ifstream in(FixturePath("data/golden/" + key + ".json"));
  if (!in) throw std::runtime_error("No golden document for \"" + key + "\"");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::vector<std::string> ModuleKeys() {
  return {"Currency",   "Setup",     "Level",      "WuXue",         "YuQi",           "AdsFinishData", "Xianzhi",
          "Bag",        "Equipment", "Shop",       "OfflineReward", "Mission",        "Fangshi",       "ZhenWuDian",
          "Pay",        "Guid",      "SystemOpen", "Qitiandenglu",  "PlayerRank",     "DataSync",      "DuiJue",
          "Cebianlan",  "YaoQingReward", "Talent", "ShiLi",         "Feel",           "Tianjiazhuomian", "ZJShiLian",
          "WuLinDaHui", "LingLongTa", "TeQuan",    "ChongZhi",      "LoginTime",
          "AdsCntBuy",  "Share"};
}

DataFixture::DataFixture() {
  fake().now = GoldenClock();
  if (!LoadConfigFixture("data/tables")) throw std::runtime_error("The data fixture tables did not load");
  PlayerData::ResetInstance();
}

// Members outlive this body, so the registry is dropped while the fake platform is still
// installed.
DataFixture::~DataFixture() {
  PlayerData::ResetInstance();
  PlayerData::UseModules({});
  DataHooks::Reset();
  ConfigHooks::Reset();
  WidgetHooks::InserShow.Reset();
}

void DataFixture::StagePanelsAndMarquee() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  engine::GameObject::Create("OpenPanelMgr", canvas)->AddComponent<UIOpenPanelMgr>()->useBlur = false;
  // A marquee that keeps what it is handed.
  engine::GameObject* panel = engine::GameObject::Create("PaomadengPanel", canvas);
  engine::GameObject::Create("Paomadeng", panel);
  // Captures this, so the destructor resets it.
  WidgetHooks::InserShow.Install([this](engine::GameObject*, const PMDShowData& entry) {
    marquee.push_back(entry.showText);
    return true;
  });
}

void DataFixture::Plant(const std::map<std::string, std::string>& docs) {
  // Bypasses SaveData, so planted documents do not show up in writes or the journal.
  for (const auto& [key, text] : docs) fake().stored[key] = text;
}

void DataFixture::PlantGoldens() {
  // Replaces anything planted under these keys, so a test's own documents go in afterwards.
  for (const auto& key : ModuleKeys()) fake().stored[key] = GoldenDocument(key);
}

}  // namespace testing_support
