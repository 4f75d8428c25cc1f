#pragma once
// The main screen's ingot button: bounces and opens the recharge panel on the ingot shop.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class UIYuanbaoBtn : public engine::Component {
 public:
  static constexpr const char* kPanel = "UIChongZhiPanel";
  static constexpr int kShopTab = 1;

  engine::Vec3 originScale{1, 1, 1};

  void Start() override { originScale = transform()->localScale(); }
  void ClickBtn();
};

// The tip after a purchase refused for lack of ingots: its go button would lead to the payment.
class UIPayTipsPanel : public engine::Component {
 public:
  void ClickGoto();
  void Close();
};
