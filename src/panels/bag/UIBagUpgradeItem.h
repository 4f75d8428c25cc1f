#pragma once
// One material row of an upgrade dialog: the item cell and "(have/need)" in the gain colour
// when the player holds enough, the lacking colour when not.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIItem;

class UIBagUpgradeItem : public engine::Component {
 public:
  engine::Ref<UIItem> item;
  engine::Ref<engine::Text> txtNum;

  void Init(int configId, int needNum);
};
