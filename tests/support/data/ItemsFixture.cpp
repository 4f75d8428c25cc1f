#include "support/data/ItemsFixture.h"

#include <stdexcept>

#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/scene/GameObject.h"
#include "support/config/ConfigFixture.h"

namespace testing_support {

ItemsFixture::ItemsFixture() {
  auto tables = FixtureTables("data/tables");
  for (auto& [file, text] : FixtureTables("data/items")) tables[file] = text;
  if (!LoadConfigTables(tables)) throw std::runtime_error("The item fixture tables did not load");
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  auto* mgr = engine::GameObject::Create("OpenPanelMgr", canvas)->AddComponent<UIOpenPanelMgr>();
  mgr->useBlur = false;
}

bool ItemsFixture::SavedAndFlush(DataEnum id) {
  bool saved = PlatformMgr::Instance()._saveCacheTime.count(id) != 0;
  PlatformMgr::Instance().FlushSaveCache();
  return saved;
}

std::vector<CV_EventType> ItemsFixture::TakeEvents(const std::vector<CV_EventType>& types) {
  std::vector<CV_EventType> out;
  for (const auto& e : events.events())
    for (CV_EventType t : types)
      if (e.type == t) out.push_back(t);
  events.Clear();
  return out;
}

std::vector<std::string> ItemsFixture::OpenPanels() {
  std::vector<std::string> names;
  engine::GameObject* mgr = engine::GameObject::Find("Canvas/OpenPanelMgr");
  for (int i = 0; mgr && i < mgr->childCount(); ++i) names.push_back(mgr->GetChild(i)->name());
  return names;
}

}  // namespace testing_support
