#pragma once
// A fight view over fixture content (tests/fixtures/fight) and the data fixture's tables with
// the fight's tables laid over them: the default sword (critical 5 %), monsters 10010 (100
// health, sword defence 0.3, spear defence 0.1, pays 4), 10020 (pays 0) and 10030 (pays
// 123456) on levels 1 to 3, the boss 50010, the automatic attack at 4 per second, a pause
// of 2 s after a tap and a critical multiplier of 2. Frames are 1/240 s unless a test says.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "core/CountTimeMgr.h"
#include "core/EntityPoolMgr.h"
#include "core/MusicAndSoundManager.h"
#include "core/WidgetHooks.h"
#include "data/PlayerData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/data/DataFixture.h"

namespace fighttest {

inline void AddRows(std::map<std::string, std::string>& tables, const std::string& file, const char* rows) {
  auto doc = nlohmann::json::parse(tables[file].empty() ? std::string(R"({"root":[]})") : tables[file]);
  for (auto& r : nlohmann::json::parse(rows)) doc["root"].push_back(r);
  tables[file] = doc.dump();
}

inline std::map<std::string, std::string> FightTables() {
  auto tables = testing_support::FixtureTables("data/tables");
  for (const char* layer : {"data/items", "data/equip", "fight/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(layer)) tables[file] = text;
  AddRows(tables, "canshu_cf.json",
          R"([{"key": "restart_auto_atk_interval", "value": "2"}, {"key": "critical_harm_num", "value": "2"}])");
  // 7: sword defence halved; 8: hits 10 % harder.
  AddRows(tables, "shenqi_cf.json",
          R"([{"id": 7, "shenqi_id": 7, "price": 1, "effect_type1": 16, "effect_value_type1": 1, "effect_value1": 50},
              {"id": 8, "shenqi_id": 8, "price": 1, "effect_type1": 6, "effect_value_type1": 1, "effect_value1": 10}])");
  AddRows(tables, "lang1_cf.json",
          R"([{"key": "cnt_each_s", "value": "次/秒"}, {"key": "critical", "value": "暴击率"},
              {"key": "catch_single_reward_pz", "value": "+{0}"}])");
  return tables;
}

class FightFixture : public testing_support::DataFixture {
 protected:
  // `docs`: module documents stored before the registry is built.
  // `moreTables`: changes to the tables before they load.
  explicit FightFixture(const std::map<std::string, std::string>& docs = {},
                        const std::function<void(std::map<std::string, std::string>&)>& moreTables = {}) {
    Setup(docs, moreTables);
  }
  // The same over another content folder, which the caller may lay more folders behind.
  FightFixture(const std::filesystem::path& assets, const std::map<std::string, std::string>& docs,
               const std::function<void(std::map<std::string, std::string>&)>& moreTables)
      : h(testing_support::HarnessOptions{assets}) {
    Setup(docs, moreTables);
  }
  ~FightFixture() override { WidgetHooks::ResetPiaoziText.Reset(); }

 private:
  void Setup(const std::map<std::string, std::string>& docs,
             const std::function<void(std::map<std::string, std::string>&)>& moreTables) {
    auto tables = FightTables();
    if (moreTables) moreTables(tables);
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("the fight tables did not load");
    PlantGoldens();
    Plant(docs);
    Build().CtorLastCheck();
    Flush();
    engine::Screen::SetSize(1080, 2400);
    engine::GameObject::Create("CountTimeMgr")->AddComponent<CountTimeMgr>();
    pools = engine::GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
    // Without sources: a sound asked for is loaded (and, missing, logged) but plays nowhere.
    engine::GameObject::Create("MusicAndSound")->AddComponent<MusicAndSoundManager>();
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    root = engine::GameObject::Create("RootPanel", canvas, true);
    openPanels = engine::GameObject::Create("OpenPanelMgr", canvas, true);
    WidgetHooks::ResetPiaoziText.Install([this](engine::GameObject*, const std::string& t) { floating.push_back(t); });
  }

 protected:
  // The fight view, started, with its hero and first monster arrived.
  FightMgr* Open(const std::string& viewTemplate = "Prefabs/FightView.prefab") {
    auto t = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(viewTemplate);
    view = engine::Instantiate(*t, root);
    fight = view->GetComponent<FightMgr>();
    Run(0.6f);
    return fight;
  }
  void Step(int frames = 1, float dt = kDt) { h.Step(dt, frames); }
  // Frames of `dt` until `seconds` have passed.
  void Run(float seconds, float dt = kDt) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) h.Step(dt, 1);
  }
  engine::SkeletonGraphic* Hero() const { return fight->zhuJueSpine.get(); }
  std::string HeroClip() const {
    auto* s = Hero();
    auto* e = s && s->animationState() ? s->animationState()->GetCurrent(0) : nullptr;
    return e ? e->animationName() : "";
  }
  EnemyAddin* Enemy() const { return fight->GetEnemyCreator()->curEnemy.get(); }
  std::string EnemyClip(EnemyAddin* e) const {
    auto* t = e && e->spine ? e->spine->animationState()->GetCurrent(0) : nullptr;
    return t ? t->animationName() : "";
  }
  engine::GameObject* EnemyPos() const { return fight->GetEnemyPos()->gameObject(); }
  void Tap() { fight->OnPointUp(); }
  static engine::SkeletonEvent Fire() { return engine::SkeletonEvent{"fire"}; }
  // A hit as the hero's "fire" event delivers it.
  void Hit() {
    engine::TrackEntry entry;
    auto e = Fire();
    fight->HandleSpineEvent(entry, e);
  }

  static constexpr float kDt = 1.0f / 240.0f;
  testing_support::Harness h{testing_support::HarnessOptions{testing_support::FixturePath("fight")}};
  EntityPoolMgr* pools = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* root = nullptr;
  engine::GameObject* openPanels = nullptr;
  engine::GameObject* view = nullptr;
  FightMgr* fight = nullptr;
  std::vector<std::string> floating;
};

}  // namespace fighttest
