#pragma once
// The buy-item panel of the exchange shops: the full card of one item and a price button.
// The opener's buy callback does the purchase; the panel closes (DelayDelete) only when it
// answers true.
#include <cstdint>
#include <functional>

#include "config/ConfigEnums.h"
#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemIcon.h"
#include "ui/UIResumeButton.h"

class UICommonBuyItemPanel : public engine::Component {
 public:
  static constexpr const char* kRedEffect = "Effect/ShenQiEffect";

  engine::Ref<ItemIcon> imgIcon;
  engine::Ref<engine::Image> imgQuality;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::Text> txtDesc2;
  engine::Ref<engine::GameObject> talentObj;
  engine::Ref<engine::Text> txtNeed;
  engine::Ref<engine::Text> txtlittleType;
  engine::Ref<engine::Text> txtHaveCnt;
  engine::Ref<engine::GameObject> learnFlag;
  engine::Ref<UIResumeButton> resumeBtn;
  engine::Ref<engine::Text> txtJuan1;
  engine::Ref<engine::Text> txtJuan2;
  engine::Ref<engine::Text> txtJuan3;
  engine::Ref<engine::GameObject> effectRoot;
  int itemId = 0;
  CurrencyEnum resumeItem = CurrencyEnum::Null;
  int64_t price = 0;
  std::function<bool()> buyCallback;

  void Init(int shopItemId, CurrencyEnum resumeItem_, int64_t price_, std::function<bool()> buyCallback_);
  void Refresh();
  // The price button. Without a buy callback the panel cannot sell: an error, the panel
  // stays and nothing is paid.
  void OnBuyClick();

 private:
  void ShowTips();
  void LoadRedEffect();

  engine::Ref<engine::GameObject> effect_;
  bool closing_ = false;
};
