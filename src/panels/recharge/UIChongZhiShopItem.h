#pragma once
// A recharge tier row: name, price in money, icon and the first-recharge tip while the tier
// has never been bought. A tap hands the tier to the platform's payment.
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}

class UIChongZhiShopItem : public engine::Component {
 public:
  static constexpr const char* kAtlas = "Atlas/ChongZhi.spriteatlas";

  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::GameObject> ShouChongTip;
  int configIndex = 0;
  int dangId = 0;

  void Init(int configIndex_);
  void Refresh();
  void OnClick();
  void OnPayFinish(bool isSuccess);
};
