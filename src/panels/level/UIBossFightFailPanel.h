#pragma once
// The defeat panel of a level-boss fight: shortcuts to the martial-arts, shop and bag tabs of
// the main screen, each shown only while its feature is open. Every way out leaves the fight.
#include <string>

#include "engine/scene/GameObject.h"

class UIBossFightFailPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> WuXueItem;
  engine::Ref<engine::GameObject> ShopItem;
  engine::Ref<engine::GameObject> BagItem;

  void Start() override;
  void SwitchMainTap(int index);
  // The shortcuts' binding: the tab index as decimal text.
  void SwitchMainTapText(const std::string& index);
  void OnClose();

 private:
  // The fight is left once, whichever control is used first.
  bool left_ = false;
  void Leave();
};
