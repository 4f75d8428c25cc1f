#pragma once
// One group of up to three rows of the recharge panel's lists: recharge tiers or goods of the
// ingot shop.
#include <vector>

#include "engine/scene/GameObject.h"

class UIChongZhiShopItem;
class UIYuanBaoShopItem;

class UIChongZhiGroup : public engine::Component {
 public:
  std::vector<engine::Ref<UIChongZhiShopItem>> items;
  // Rows i = 0, 1, ... take table rows startIndex + 1 + i up to the end of the table.
  void Init(int startIndex);
};

class UIYuanBaoGroup : public engine::Component {
 public:
  std::vector<engine::Ref<UIYuanBaoShopItem>> items;
  void Init(int startIndex);
};
