#pragma once
// The sell dialog: the price of the selected piece and a confirm that runs the page's sale.
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIBagSellPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtPrice;
  std::function<void()> callback;

  void Init(int price, std::function<void()> confirmCallback);
  void OnConfirmClick();
  void Close();
};
