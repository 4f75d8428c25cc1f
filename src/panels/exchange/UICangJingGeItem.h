#pragma once
// One entry of the scripture pavilion: the item, its price in the entry's own payment item, and
// one button that hands the held piece back or says that its art is learned.
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIItem;
class UIZJShiLian_CangJingGePanel;

class UICangJingGeItem : public engine::Component {
 public:
  engine::Ref<UIItem> item;
  engine::Ref<engine::GameObject> Price;
  engine::Ref<engine::GameObject> btnHuiShou;
  // The hand-back button's label.
  engine::Ref<engine::Text> txtHuiShou;
  engine::Ref<engine::GameObject> selectMask;
  engine::Ref<engine::GameObject> effect;
  int32_t shopId = 0;
  engine::Ref<UIZJShiLian_CangJingGePanel> owner;

  int32_t ShopId() const { return shopId; }

  void Init(int32_t id, UIZJShiLian_CangJingGePanel* owner_);
  // Redraws the state from the trial module; the template also runs it on the pavilion's
  // change event.
  void Refresh();
  void OnClick();
  void OnHuiShouClick();
  // The buy dialog's purchase.
  bool OnBuyItem();

  bool Owned() const;
  bool Learned() const;
};
