#pragma once
// The card of one duel-shop entry: the item's full card and its price in YanWuLing, with a
// buy button. Nothing in the game opens it; whoever does calls Init(shopId) on arrival.
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemIcon.h"
#include "ui/UIResumeButton.h"

class UIYanWuItemDetailPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIYanWuItemDetailPanel";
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
  int32_t shopId = 0;
  int itemId = 0;

  void Init(int32_t shopId_);
  void OnBuyClick();
  // The close control.
  void Close();

  // The red-quality effect under its holder, once it has arrived.
  engine::GameObject* Effect() const { return effect_.get(); }

 private:
  void LoadRedEffect();

  engine::Ref<engine::GameObject> effect_;
};
