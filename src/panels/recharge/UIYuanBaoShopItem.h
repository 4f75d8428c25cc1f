#pragma once
// A row of the ingot shop: goods name, count, icon fitted to a width, quality, corner badge,
// today's limit and the price in the colour of what the player holds. A tap buys, or opens
// the detail panel for goods shown in one; a purchase refused for lack of ingots leads to
// the recharge tip.
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}

class UIYuanBaoShopItem : public engine::Component {
 public:
  static constexpr const char* kDetailPanel = "UIYuanBaoShopItemDetailPanel";
  static constexpr const char* kTipPanel = "PayTipsPanel";

  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtLimitBuy;
  engine::Ref<engine::Text> txtRewardCnt;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Image> imgQuality;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::GameObject> Flag;
  int shopId = 0;
  int itemId = 0;
  int configIndex = 0;
  float maxIconWidth = 100;

  void Start() override;
  void OnDestroy() override;

  void Init(int configIndex_);
  void Refresh();
  void OnClick();

 private:
  void OnStateChange(const std::string&, const std::string&, const std::string&) { Refresh(); }
  bool listening_ = false;
};

// The colours of a price: enough ingots, too few.
namespace yuanbao_price {
constexpr const char* kEnough = "#000000";
constexpr const char* kLacking = "#A30000";
}  // namespace yuanbao_price
