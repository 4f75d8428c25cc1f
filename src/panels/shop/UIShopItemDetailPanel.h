#pragma once
// The detail of one good of the shop: the item's card, what it asks of the hero, the amount
// held, the price at the guest discount with the buy button, and the lock and unlock buttons.
// A purchase closes it; refusals are the module's floating texts and leave it open.
#include <memory>

#include "data/Shop.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ItemIcon;
class UIResumeButton;

class UIShopItemDetailPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIShopItemDetailPanel";

  engine::Ref<ItemIcon> imgIcon;
  engine::Ref<engine::Image> imgQuality;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::Text> txtDesc2;
  engine::Ref<engine::GameObject> talentObj;
  engine::Ref<engine::Text> txtNeed;
  engine::Ref<engine::Text> txtlittleType;
  engine::Ref<engine::Text> txtHaveCnt;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Unlock;
  engine::Ref<engine::GameObject> learnFlag;
  engine::Ref<UIResumeButton> resumeBtn;
  engine::Ref<engine::Text> txtJuan1;
  engine::Ref<engine::Text> txtJuan2;
  engine::Ref<engine::Text> txtJuan3;
  std::shared_ptr<ShopItemData> data;
  int itemId = 0;

  void Init(const std::shared_ptr<ShopItemData>& data_);
  void Refresh();
  void RefreshLockState();
  void OnBuyClick();
  // `Lock` shows while the good is locked: a tap unlocks it.
  void OnLockClick();
  void OnUnlockClick();
  // The card's close control.
  void Close();

  // The price shown and charged: the pool price at the present guest discount.
  int64_t Price() const;
};
