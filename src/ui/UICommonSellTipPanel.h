#pragma once
// The give-back prompt: pays a currency amount back for an item the player gives up.
#include <cstdint>
#include <functional>
#include <string>

#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/CurrencyBox.h"

class UICommonSellTipPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtPs;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<CurrencyIconShow> iconShow;
  // Takes the item back; answers whether a piece went. Only then is the price paid.
  std::function<bool()> callback;
  CurrencyEnum rewardItem = CurrencyEnum::Null;
  int64_t price = 0;

  void Init(CurrencyEnum rewardItem_, int64_t price_, const std::string& ps, std::function<bool()> confirmCallback);
  // Confirm: the opener takes the item back; when a piece went the price is paid and toasted.
  // The prompt goes either way.
  void OnConfirmClick();
  // The close control of the template: the prompt goes and nothing is paid.
  void Close();

 private:
  bool closing_ = false;
};
