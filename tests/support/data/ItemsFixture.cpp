/*
 * Loads the item tables over the base ones, adds a panel manager without blur, and lists the
 * panels open under it.
 */
#include "support/data/ItemsFixture.h"

#include <stdexcept>

#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/scene/GameObject.h"
#include "support/config/ConfigFixture.h"

namespace testing_support {

ItemsFixture::ItemsFixture() {
  auto tables = FixtureTables("data/tables");
  // Same-named files take the item version entirely.
  for (auto& [file, text] : FixtureTables("data/items")) tables[file] = text;
  if (!LoadConfigTables(tables)) throw std::runtime_error("The item fixture tables did not load");
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  auto* mgr = engine::GameObject::Create("OpenPanelMgr", canvas)->AddComponent<UIOpenPanelMgr>();
  mgr->useBlur = false;
}

// Names come in child order; the list is empty when the manager is not found.
std::vector<std::string> ItemsFixture::OpenPanels() {
  std::vector<std::string> names;
  engine::GameObject* mgr = engine::GameObject::Find("Canvas/OpenPanelMgr");
  for (int i = 0; mgr && i < mgr->childCount(); ++i) names.push_back(mgr->GetChild(i)->name());
  return names;
}

}  // namespace testing_support
