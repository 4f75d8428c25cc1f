/*
 * Shows a cell for each pre-ordered good found, then either goes on or just closes. Init stores
 * the callback and fills the cells; both ways out pass through Close, which sets closing_ so that
 * the exit happens once. The flag matters because a panel with DelayDelete may stay alive for a
 * while after closing, when further taps can still arrive.
 */
#include "panels/shop/UIShopYuGouSuccessPanel.h"

#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/DelayDelete.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIShopYuGouSuccessPanel, engine::Component) {
  type.Field("itemView", &UIShopYuGouSuccessPanel::itemView);
  type.Field("items", &UIShopYuGouSuccessPanel::items);
  type.Method("OnContinueClick", &UIShopYuGouSuccessPanel::OnContinueClick);
  type.Method("Close", &UIShopYuGouSuccessPanel::Close);
}

void UIShopYuGouSuccessPanel::Init(const std::vector<int>& shopIdList, std::function<void()> continueCallback_) {
  continueCallback = std::move(continueCallback_);
  const ShopItemPoolHelper& pool = HelperMgr::Get<ShopItemPoolHelper>();
  for (size_t i = 0; i < shopIdList.size(); ++i) {
    // Cells placed in the template are used first and the rest are cloned: with 2 live placed
    // cells and 5 goods, indexes 0 and 1 reuse a cell and 2 to 4 each get a clone.
    engine::GameObject* cell = i < items.size() && items[i].IsLive() ? items[i].get() : nullptr;
    if (!cell) {
      if (items.empty() || !items.front().IsLive() || !itemView.IsLive() || !itemView->content.IsLive()) {
        engine::Log::Error("UIShopYuGouSuccessPanel: no model cell for the found goods");
        return;
      }
      cell = engine::Instantiate(items.front().get(), itemView->content->gameObject());
      if (!cell) return;
      // Kept in items, so that a later Init reuses the clone.
      items.emplace_back(cell);
    }
    // The list holds shop pool ids; the cell wants the item id behind each. For a clone this also
    // replaces whatever the model cell was showing.
    if (auto* item = cell->GetComponent<UIItem>()) item->Init(pool.GetItemId(shopIdList[i]), 1);
    cell->SetActive(true);
  }
}

void UIShopYuGouSuccessPanel::OnContinueClick() {
  if (closing_) return;
  // A copy: the refresh may replace this panel (the advert prompt opens over the backdrop).
  if (auto call = continueCallback) call();
  Close();
}

void UIShopYuGouSuccessPanel::Close() {
  if (closing_) return;
  closing_ = true;
  if (auto* later = gameObject()->GetComponent<DelayDelete>()) later->StartDelete();
  else engine::GameObject::Destroy(gameObject());
}
