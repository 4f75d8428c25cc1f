#include "panels/bag/UIBagSellPanel.h"

#include <string>
#include <utility>

#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIBagSellPanel, engine::Component) {
  type.Field("txtPrice", &UIBagSellPanel::txtPrice);
  type.Method("OnConfirmClick", &UIBagSellPanel::OnConfirmClick);
  type.Method("Close", &UIBagSellPanel::Close);
}

void UIBagSellPanel::Init(int price, std::function<void()> confirmCallback) {
  callback = std::move(confirmCallback);
  if (txtPrice.IsLive()) txtPrice->SetText(std::to_string(price));
}

void UIBagSellPanel::OnConfirmClick() {
  // Taken first: a second tap in the frame before the dialog goes sells nothing more.
  std::function<void()> run = std::move(callback);
  callback = nullptr;
  if (run) run();
  Close();
}

void UIBagSellPanel::Close() { engine::GameObject::Destroy(gameObject()); }
