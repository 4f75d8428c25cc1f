#pragma once
// One entry of the duel exchange shop: the item, its price in YanWuLing while not held, and
// the hand-back button while held.
#include <cstdint>

#include "engine/scene/GameObject.h"

class UIItem;
class UIDuiJue_YanWuPanel;

class UIDuiJueYanWuItem : public engine::Component {
 public:
  engine::Ref<UIItem> item;
  engine::Ref<engine::GameObject> Price;
  engine::Ref<engine::GameObject> btnHuiShou;
  engine::Ref<engine::GameObject> selectMask;
  engine::Ref<engine::GameObject> effect;
  int32_t shopId = 0;
  engine::Ref<UIDuiJue_YanWuPanel> owner;

  int32_t ShopId() const { return shopId; }

  void Init(int32_t id, UIDuiJue_YanWuPanel* owner_);
  // Redraws the state from the duel module; the template also runs it on the shop's change
  // event.
  void Refresh();
  void OnClick();
  void OnHuiShouClick();
  // The buy dialog's purchase.
  bool OnBuyItem();

  bool Owned() const;
};
