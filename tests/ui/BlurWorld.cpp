/*
 * Sets up and clears away the world for backdrop tests: config tables, player data, a renderer
 * with the grab feature, then the scene. The order matters, since each stage is in place before
 * the scene's objects start in the first two frames. The destructor resets the shared player data
 * and hooks so that nothing carries over to the next test.
 */
#include "BlurWorld.h"

#include <nlohmann/json.hpp>

#include "config/ConfigHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/UIGrabPassFeature.h"
#include "support/config/ConfigFixture.h"

namespace blur_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("ui/blur");
  return o;
}
}  // namespace

BlurWorld::BlurWorld() : h(Options()) {
  auto tables = testing_support::FixtureTables("data/tables");
  // Tables are keyed by file name, so a later set replaces a file of the same name from an earlier
  // one.
  for (auto& [file, text] : testing_support::FixtureTables("ui/tables")) tables[file] = text;
  for (auto& [file, text] : testing_support::FixtureTables("ui/blur/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The blur fixture tables did not load");
  PlayerData::UseModules(PlayerData::GameModules());
  // The old instance is dropped after the modules are set, so the one created next is built with
  // them.
  PlayerData::ResetInstance();
  PlayerData::Instance();
  engine::RenderPipelineAsset::Current().renderer().Load(nlohmann::json::parse(
      R"({"features": [{"type": "UIGrabPassFeature", "uiCameraName": "UICamera", "renderScale": 0.3, "m_PassLoop": 2}]})"));
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/BlurScene.scene");
  h.Step(kFrame, 2);
}

BlurWorld::~BlurWorld() {
  PlayerData::ResetInstance();
  PlayerData::UseModules({});
  DataHooks::Reset();
  ConfigHooks::Reset();
}

engine::GameObject* BlurWorld::Build(const std::string& panel, engine::GameObject* parent) {
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/UI/Panel/" + panel +
                                                                            ".prefab");
  // A missing prefab gives null instead of an error, so callers must name an existing panel.
  if (!tmpl) return nullptr;
  engine::GameObject* obj = engine::Instantiate(*tmpl, parent);
  if (obj) obj->SetName(panel);
  return obj;
}

// Looks at direct children only and skips those awaiting destruction, which stay attached until a
// later step.
int BlurWorld::ChildrenNamed(engine::GameObject* parent, const std::string& name) {
  int n = 0;
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->name() == name && !parent->GetChild(i)->IsDestroyPending()) ++n;
  return n;
}

engine::UIGrabPassFeature* BlurWorld::grabPass() { return engine::UIGrabPassFeature::Instance(); }

}  // namespace blur_test
