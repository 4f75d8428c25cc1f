/*
 * Turns the typed text into a search of the shop module and shows the hits, or the goods already
 * marked, in one shared list panel. Empty input and a search without hits end in a toast, so a
 * search opens the list with at least one good. The contents are handed over through a callback
 * that runs on the opened panel.
 */
#include "panels/shop/UIShopYuGouPanel.h"

#include <functional>

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/InputField.h"
#include "panels/shop/ShopRules.h"
#include "panels/shop/UIShopYuGouDetailPanel.h"

REGISTER_COMPONENT(UIShopYuGouPanel, engine::Component) {
  type.Field("inputField", &UIShopYuGouPanel::inputField);
  type.Field("jsscardRatio", &UIShopYuGouPanel::jsscardRatio);
  type.Field("edRatio", &UIShopYuGouPanel::edRatio);
  type.Field("filterScore", &UIShopYuGouPanel::filterScore);
  type.Method("OnSearchClick", &UIShopYuGouPanel::OnSearchClick);
  type.Method("OnCheckClick", &UIShopYuGouPanel::OnCheckClick);
  type.Method("Close", &UIShopYuGouPanel::Close);
}

namespace {
// The callback is taken and captured by value, so it stays valid if the panel is delivered after
// this function has returned. A panel without the list component is left unfilled.
void OpenList(std::function<void(UIShopYuGouDetailPanel&)> init) {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) {
    engine::Log::Error("UIShopYuGouPanel: no panel manager for the list");
    return;
  }
  panels->NoBlurOpenPanelCall(UIShopYuGouPanel::kListPanel, [init](engine::GameObject* panel) {
    if (auto* list = panel ? panel->GetComponent<UIShopYuGouDetailPanel>() : nullptr) init(*list);
  });
}
}  // namespace

void UIShopYuGouPanel::OnSearchClick() {
  // A missing input field is treated like empty text, and trimming comes before the test so that
  // it is the trimmed text that must not be empty.
  const std::string text = shop_rules::TrimInput(inputField.IsLive() ? inputField->text() : std::string());
  if (text.empty()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("shop_input_empty_tip"));
    return;
  }
  std::vector<int> found =
      PlayerData::GetDataForId<Shop>(DataEnum::Shop).Search(text, jsscardRatio, edRatio, filterScore);
  if (found.empty()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("shop_input_error_tip"));
    return;
  }
  // The hits are copied into the callback because the local vector ends with this call.
  OpenList([found](UIShopYuGouDetailPanel& list) { list.InitWithSearchItem(found); });
}

void UIShopYuGouPanel::OnCheckClick() {
  // The marked goods are read when the list panel exists, not at the tap, and an empty list is
  // allowed here.
  OpenList([](UIShopYuGouDetailPanel& list) { list.InitWithAlreadyYuGouItem(); });
}

void UIShopYuGouPanel::Close() { engine::GameObject::Destroy(gameObject()); }
