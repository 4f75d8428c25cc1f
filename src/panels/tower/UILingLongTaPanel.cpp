/*
 * Fills the tower panel when it starts, with numbered layer captions and the box of the unlock
 * item. The slots draw themselves, so Init leaves them alone.
 */
#include "panels/tower/UILingLongTaPanel.h"

#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"
#include "panels/tower/TowerAccess.h"
#include "ui/CurrencyBox.h"

REGISTER_COMPONENT(UILingLongTaPanel, engine::Component) {
  type.Field("layerNameList", &UILingLongTaPanel::layerNameList);
  type.Field("currencyBox", &UILingLongTaPanel::currencyBox);
  type.Method("Close", &UILingLongTaPanel::Close);
}

void UILingLongTaPanel::Init() {
  // Captions count from 1: index 0 shows layer 1. Entries past the third keep the template's text.
  for (size_t i = 0; i < layerNameList.size() && i < 3; ++i)
    if (layerNameList[i].IsLive()) layerNameList[i]->SetText(tower::Lang1With("layer_index_desc", std::to_string(i + 1)));
  if (currencyBox.IsLive()) {
    currencyBox->ResetCurrencyBox(static_cast<CurrencyEnum>(tower::UnlockItemId()), 0, "");
    currencyBox->ResetMyData();
  }
}

void UILingLongTaPanel::Close() { engine::GameObject::Destroy(gameObject()); }
