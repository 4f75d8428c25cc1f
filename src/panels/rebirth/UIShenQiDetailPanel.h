#pragma once
// One artifact's card in the rebirth hall, with its buy button; the first artifact is free.
// The two confirmations take an artifact and a call to run after a purchase; nothing in the
// hall's flow opens them (the card buys directly).
#include <cstdint>
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIResumeButton.h"

class UIZhenWuShenQiItem;

class UIShenQiDetailPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIShenQiDetailPanel";
  static constexpr const char* kOwnedListPanel = "UIAttributeShenqiPanel";

  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtEffectDesc;
  engine::Ref<engine::Text> txtDesc;
  engine::Ref<UIResumeButton> resumeButton;
  engine::Ref<engine::GameObject> haveFlag;
  engine::Ref<engine::GameObject> redLine;
  int32_t id = 0;
  engine::Ref<UIZhenWuShenQiItem> owner;

  void Init(int32_t shenqiId, UIZhenWuShenQiItem* row);
  void Refresh();
  void OnBuyClick();
  void Close();

  // A purchase went through and the card is closing.
  bool Bought() const { return bought_; }

 private:
  bool bought_ = false;
};

class UIBuyShenQiPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIBuyShenQiPanel";

  engine::Ref<engine::Text> txtGetTip;
  engine::Ref<engine::Text> txtResume;
  int32_t shenqiId = 0;
  std::function<void()> buyCall;

  void Init(int32_t id, std::function<void()> call);
  void OnConfirmClick();
  void Close();

 private:
  bool bought_ = false;
};

class UIFirstBuyShenQiPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIFirstBuyShenQiPanel";

  engine::Ref<engine::Text> txtGetTip;
  int32_t shenqiId = 0;
  std::function<void()> buyCall;

  void Init(int32_t id, std::function<void()> call);
  void OnConfirmClick();
  void Close();

 private:
  bool bought_ = false;
};

namespace rebirth_panels {
// Closes a panel through its delayed-destroy component, or at once when it has none.
void CloseDelayed(engine::GameObject* panel);
}  // namespace rebirth_panels
