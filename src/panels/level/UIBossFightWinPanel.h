#pragma once
// The victory panel of a level-boss fight: the rewards of the beaten boss. Closing it opens
// the level-cleared panel with the same boss and level.
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class UIBossFightWinPanel : public engine::Component {
 public:
  std::shared_ptr<engine::TemplateAsset> itemPref;
  engine::Ref<engine::GameObject> rewardParent;
  int bossId = 0;
  int lv = 0;

  void Init(int bossId, int lv);
  void OnClose();

 private:
  bool closed_ = false;
};

// The level-cleared panel: the beaten boss's name, the headline and the level's clear text.
// Closing it leaves the boss fight.
class UIPassLevelPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtDesc;

  void Init(int bossId, int passLv);
  void OnClose();

 private:
  bool closed_ = false;
};
