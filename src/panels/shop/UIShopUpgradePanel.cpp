/*
 * Previews the goods that the next shop level unlocks and carries out the upgrade. Start queues
 * the goods on the row ticker, which Update drives, and fills the price button. A tap asks the
 * shop module first; a refusal leads to the advert prompt if the missing silver is within the
 * limit. Level, price and silver are read afresh at each use, so the list being built is the one
 * piece of shop data the panel holds.
 */
#include "panels/shop/UIShopUpgradePanel.h"

#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "config/ShopLvHelper.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/UIAdsTipPanel.h"
#include "ui/UIItem.h"
#include "ui/UIResumeButton.h"

REGISTER_COMPONENT(UIShopUpgradePanel, engine::Component) {
  type.Field("pref", &UIShopUpgradePanel::pref);
  type.Field("itemView", &UIShopUpgradePanel::itemView);
  type.Field("resumeButton", &UIShopUpgradePanel::resumeButton);
  type.Field("loadCD", &UIShopUpgradePanel::loadCD);
  type.Method("OnUpgadeClick", &UIShopUpgradePanel::OnUpgadeClick);
  type.Method("Close", &UIShopUpgradePanel::Close);
}

namespace {
Shop& TheShop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }
}  // namespace

void UIShopUpgradePanel::Start() {
  ResetItems();
  Refresh();
}

// Can be run again: the ticker is emptied before the cells and the list that its callback indexes
// are replaced.
void UIShopUpgradePanel::ResetItems() {
  ticker_.Clear();
  if (itemView.IsLive() && itemView->content.IsLive()) {
    engine::GameObject* content = itemView->content->gameObject();
    // Walks from the last child down, so the indexes still to visit stay right whether or not
    // Destroy detaches a child at once.
    for (int i = content->childCount(); i-- > 0;) engine::GameObject::Destroy(content->GetChild(i));
  }
  // A null result, when the table has nothing to list, becomes an empty list and no cell is built.
  const std::vector<int>* next = HelperMgr::Get<ShopLvHelper>().GetNextUnlockItems(TheShop().GetShopLv());
  shopItems = next ? *next : std::vector<int>{};
  // The ticker is made anew because the member was constructed without loadCD, a registered field
  // that may be set after construction.
  ticker_ = RowTicker(RowTicker::Clock::Unscaled, loadCD);
  ticker_.Start(static_cast<int>(shopItems.size()), [this](int index) { CreateItem(index); }, true);
}

void UIShopUpgradePanel::CreateItem(int index) {
  if (!pref || !itemView.IsLive() || !itemView->content.IsLive()) return;
  engine::GameObject* cell = engine::Instantiate(*pref, itemView->content->gameObject());
  auto* item = cell ? cell->GetComponent<UIItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UIShopUpgradePanel: the cell template has no UIItem");
    if (cell) engine::GameObject::Destroy(cell);
    return;
  }
  // shopItems holds ids of shop pool entries, not item ids, so each goes through the pool table
  // before the cell can show it.
  item->Init(HelperMgr::Get<ShopItemPoolHelper>().GetItemId(shopItems[static_cast<size_t>(index)]), 1);
  cell->SetActive(true);
}

void UIShopUpgradePanel::Refresh() {
  const ShopLvHelper& levels = HelperMgr::Get<ShopLvHelper>();
  const int lv = TheShop().GetShopLv();
  // At the top level there is no next price to look up, so the button is left as it is.
  if (!resumeButton.IsLive() || levels.CheckMax(lv)) return;
  resumeButton->InitResume(mpz_class(levels.GetNextResume(lv)), PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang));
}

void UIShopUpgradePanel::OnUpgadeClick() {
  Shop& shop = TheShop();
  if (shop.Upgrade()) {
    Close();
    return;
  }
  const ShopLvHelper& levels = HelperMgr::Get<ShopLvHelper>();
  if (levels.CheckMax(shop.GetShopLv())) return;
  const mpz_class shortfall =
      mpz_class(levels.GetNextResume(shop.GetShopLv())) - PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang);
  // A shortfall of zero or less means the refusal had another cause than silver, which the advert
  // would not cure. With a price of 500000, 350000 in hand leaves 150000 and the prompt opens;
  // 250000 in hand leaves 250000, over the limit, and the tap ends here.
  if (shortfall <= 0 || shortfall > kAdsShortfallMax) return;
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) {
    engine::Log::Error("UIShopUpgradePanel: no panel manager for the advert prompt");
    return;
  }
  std::string content = HelperMgr::GetLang2("haichaduoshao");
  GlobalFunc::FillBuilder(content, 0, "<color=#ff0000>" + shortfall.get_str() + "</color>");
  // The prompt can outlast this panel, so its callback holds a checked reference instead of a bare
  // pointer.
  engine::Ref<UIShopUpgradePanel> self(this);
  // Without the backdrop: a blurred open would replace this panel, which must stay open when
  // the advert's upgrade is refused.
  panels->NoBlurOpenPanelCall("UIAdsTipPanel", [self, content](engine::GameObject* panel) {
    auto* tip = panel ? panel->GetComponent<UIAdsTipPanel>() : nullptr;
    if (!tip) return;
    tip->Init(content, kAdsName, "", HelperMgr::GetLang1("gao_qian"), "", HelperMgr::GetLang2("guankan"), nullptr, [self] {
      // The upgrade stands first in the condition, so a watched advert still counts when this
      // panel is already gone; just the closing depends on the panel being live.
      if (TheShop().UpgradeNoYingliang() && self.IsLive()) self->Close();
    });
  });
}

void UIShopUpgradePanel::Close() { engine::GameObject::Destroy(gameObject()); }
