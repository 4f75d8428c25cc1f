#pragma once
// One good of the shop page: its item cell, the price with the guest discount, the sub-type,
// the weight and the lock marker. Rows are pooled ("UIShopItem"): a row adds its listeners
// once, at its first start, and Init sets everything that changes from one use to the next.
#include <memory>
#include <string>

#include "data/Shop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIItem;
class UIShopPanel;

class UIShopItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Unlock;
  engine::Ref<engine::Text> txtLittleType;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::GameObject> zheKouLine;
  engine::Ref<engine::Text> txtZheKouPrice;
  engine::Ref<engine::Text> txtWeight;
  engine::Ref<engine::GameObject> zheKouObj;
  engine::Ref<UIItem> item;
  std::shared_ptr<ShopItemData> data;
  engine::Ref<UIShopPanel> owner;

  void Init(const std::shared_ptr<ShopItemData>& data_, UIShopPanel* owner_);
  void RefreshZheKou();
  void RefreshLockState();
  void OnClick();
  void OnLockChange(const std::string& indexStr, const std::string&, const std::string&);
  void OnGuiBinUpgrade(const std::string&, const std::string&, const std::string&);

  void Start() override;
  void OnDestroy() override;

 private:
  // A parked row (its page gone, or no good) ignores the bus.
  bool InUse() const { return owner.IsLive() && data != nullptr; }

  bool listening_ = false;
};
