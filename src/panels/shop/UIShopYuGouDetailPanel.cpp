/*
 * Lists goods with a pre-order toggle on each row. The opener calls one of the two Init methods,
 * which take their own copy of the ids and start the ticker; Update then builds the rows one by
 * one. A tap on a row flips that row's flag and writes the change to the shop module, without
 * touching the list or the other rows.
 */
#include "panels/shop/UIShopYuGouDetailPanel.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIShopYuGouItem, engine::Component) {
  type.Field("item", &UIShopYuGouItem::item);
  type.Field("yuGouBtn", &UIShopYuGouItem::yuGouBtn);
  type.Field("cancelBtn", &UIShopYuGouItem::cancelBtn);
  type.Field("Flag", &UIShopYuGouItem::Flag);
  type.Method("OnClick", &UIShopYuGouItem::OnClick);
}

REGISTER_COMPONENT(UIShopYuGouDetailPanel, engine::Component) {
  type.Field("txtTitle", &UIShopYuGouDetailPanel::txtTitle);
  type.Field("itemView", &UIShopYuGouDetailPanel::itemView);
  type.Field("itemPref", &UIShopYuGouDetailPanel::itemPref);
  type.Field("emptyFlag", &UIShopYuGouDetailPanel::emptyFlag);
  type.Field("loadCD", &UIShopYuGouDetailPanel::loadCD);
  type.Method("Close", &UIShopYuGouDetailPanel::Close);
}

namespace {
Shop& TheShop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.IsLive()) o->SetActive(on);
}
}  // namespace

// --- UIShopYuGouItem ---

void UIShopYuGouItem::Init(int itemId_, bool isYuGou_) {
  itemId = itemId_;
  isYuGou = isYuGou_;
  if (item.IsLive()) item->Init(itemId, 1);
  Refresh();
}

// The buttons and the mark follow isYuGou alone, so this must run after each change of it.
void UIShopYuGouItem::Refresh() {
  Show(yuGouBtn, !isYuGou);
  Show(cancelBtn, isYuGou);
  Show(Flag, isYuGou);
}

// The flag is flipped first, and everything after it reads the new state: a row that was unmarked
// redraws as marked, picks the "already" tip and adds the item. The row stays in place, so a
// second tap undoes the first.
void UIShopYuGouItem::OnClick() {
  isYuGou = !isYuGou;
  Refresh();
  Shop& shop = TheShop();
  std::string tip = HelperMgr::GetLang1(isYuGou ? "already_yugou_tip" : "cancel_yugou_tip");
  GlobalFunc::FillBuilder(tip, 0, HelperMgr::Get<CurrencyHelper>().GetColorName(itemId, true));
  if (isYuGou) shop.AddYuGouItem(itemId);
  else shop.SubYuGouItem(itemId);
  GlobalFunc::MorePiaoZi(tip);
}

// --- UIShopYuGouDetailPanel ---

void UIShopYuGouDetailPanel::InitWithAlreadyYuGouItem() {
  shopData = &TheShop();
  if (txtTitle.IsLive()) txtTitle->SetText(HelperMgr::GetLang1("yugou_ing_shop"));
  // A copy: unmarking a built row shortens the module's list, which would make the builder
  // skip the next good.
  poolItems = shopData->GetYuGouList();
  // The marked list may well be empty, and the panel then opens with the empty mark instead of
  // rows.
  Show(emptyFlag, poolItems.empty());
  StartList();
}

// The search opens this panel with at least one hit, so the empty mark is not handled here.
void UIShopYuGouDetailPanel::InitWithSearchItem(const std::vector<int>& list) {
  shopData = &TheShop();
  if (txtTitle.IsLive()) txtTitle->SetText(HelperMgr::GetLang1("search_result"));
  poolItems = list;
  StartList();
}

void UIShopYuGouDetailPanel::StartList() {
  // Made anew at each start, so that it takes the present loadCD rather than the state the member
  // was constructed with.
  ticker_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  // The callback may hold a bare this because the ticker is a member and is driven by this panel's
  // own Update.
  ticker_.Start(static_cast<int>(poolItems.size()), [this](int index) { CreateItem(index); }, false);
}

void UIShopYuGouDetailPanel::CreateItem(int index) {
  if (!itemPref || !itemView.IsLive() || !itemView->content.IsLive()) return;
  engine::GameObject* row = engine::Instantiate(*itemPref, itemView->content->gameObject());
  auto* item = row ? row->GetComponent<UIShopYuGouItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UIShopYuGouDetailPanel: the row template has no UIShopYuGouItem");
    if (row) engine::GameObject::Destroy(row);
    return;
  }
  const int id = poolItems[static_cast<size_t>(index)];
  // The mark is asked for when the row is built, not when the list was taken: a search hit may
  // already be marked, and such a row must start with the cancel button.
  item->Init(id, TheShop().IsYuGouItem(id));
  // Named by its place, for automation.
  row->SetName("UIShopYuGouItem" + std::to_string(index));
  row->SetActive(true);
}

void UIShopYuGouDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
