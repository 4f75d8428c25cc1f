#pragma once
// The detail card of goods of the ingot shop shown in a panel of their own: the item's card
// (as the item detail shows it) with the price and a buy button. A purchase closes it; a
// refusal leaves it open.
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}
class ItemIcon;
class UIResumeButton;

class UIYuanBaoShopItemDetailPanel : public engine::Component {
 public:
  static constexpr float kIconWidth = 180;

  engine::Ref<ItemIcon> imgIcon;
  engine::Ref<engine::Image> imgQuality;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::Text> txtDesc2;
  engine::Ref<engine::GameObject> talentObj;
  engine::Ref<engine::Text> txtNeed;
  engine::Ref<engine::Text> txtlittleType;
  engine::Ref<engine::GameObject> learnFlag;
  engine::Ref<UIResumeButton> resumeBtn;
  engine::Ref<engine::Text> txtJuan1;
  engine::Ref<engine::Text> txtJuan2;
  engine::Ref<engine::Text> txtJuan3;
  int configIndex = 0;
  int itemId = 0;

  void Init(int configIndex_);
  void Refresh();
  void OnBuyClick();
  // The card's close control (bound in the template).
  void Close();
};
