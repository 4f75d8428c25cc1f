/*
 * Fills and updates a single row of the shop list. Init binds the row to a good and its page and
 * draws it all; later events redraw just the part they concern, the lock marker or the discount.
 * Both handlers first check that the row is in use, because a pooled row stays subscribed between
 * uses. A click hands the good to the detail panel, which works on its own from there.
 */
#include "panels/shop/UIShopItem.h"

#include <charconv>

#include "config/CurrencyHelper.h"
#include "config/GuiBinLingHelper.h"
#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "panels/shop/ShopRules.h"
#include "panels/shop/UIShopItemDetailPanel.h"
#include "panels/shop/UIShopPanel.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIShopItem, engine::Component) {
  type.Field("Lock", &UIShopItem::Lock);
  type.Field("Unlock", &UIShopItem::Unlock);
  type.Field("txtLittleType", &UIShopItem::txtLittleType);
  type.Field("txtPrice", &UIShopItem::txtPrice);
  type.Field("zheKouLine", &UIShopItem::zheKouLine);
  type.Field("txtZheKouPrice", &UIShopItem::txtZheKouPrice);
  type.Field("txtWeight", &UIShopItem::txtWeight);
  type.Field("zheKouObj", &UIShopItem::zheKouObj);
  type.Field("item", &UIShopItem::item);
  type.Method("OnClick", &UIShopItem::OnClick);
}

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t.IsLive()) t->SetText(s);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.IsLive()) o->SetActive(on);
}
// The layout is rebuilt at once, so that whatever is sized from the price text fits its new length
// without waiting for a later layout pass.
void RebuildParent(const engine::Ref<engine::Text>& t) {
  if (!t.IsLive()) return;
  if (engine::GameObject* p = t->gameObject()->parent())
    if (engine::RectTransform* rect = p->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
const Shop& TheShop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }
}  // namespace

void UIShopItem::Start() {
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::ShopItemLockChange, this, &UIShopItem::OnLockChange);
  bus.AddEventListener(CV_EventType::GuiBinUpgrade, this, &UIShopItem::OnGuiBinUpgrade);
  listening_ = true;
}

void UIShopItem::OnDestroy() {
  if (!listening_) return;
  EventManager& bus = EventManager::Instance();
  bus.RemoveEventListener(CV_EventType::ShopItemLockChange, this, &UIShopItem::OnLockChange);
  bus.RemoveEventListener(CV_EventType::GuiBinUpgrade, this, &UIShopItem::OnGuiBinUpgrade);
  listening_ = false;
}

// The row may still carry the texts of its previous good, so all of its parts are set again. With
// a null good it stops after storing the null, which makes InUse false.
void UIShopItem::Init(const std::shared_ptr<ShopItemData>& data_, UIShopPanel* owner_) {
  data = data_;
  owner = engine::Ref<UIShopPanel>(owner_);
  if (!data) return;
  // The good carries a pool id; the item cell and the sub-type need the item id that the pool row
  // names.
  const int itemId = HelperMgr::Get<ShopItemPoolHelper>().GetItemId(data->id);
  if (item.IsLive()) {
    // The row's own click opens the shop's detail; the cell shows the item only.
    item->isCanShowItemDetail = false;
    item->Init(itemId, 1);
  }
  RefreshZheKou();
  SetText(txtLittleType, HelperMgr::Get<CurrencyHelper>().GetLittleType(itemId));
  RefreshLockState();
  SetText(txtWeight, std::to_string(data->weight));
}

// Runs from Init and again on a guest upgrade, since the discount depends on the guest level. The
// full price is written in both cases; the discount line and price are shown as a pair.
void UIShopItem::RefreshZheKou() {
  if (!data) return;
  const int64_t price = HelperMgr::Get<ShopItemPoolHelper>().GetPrice(data->id);
  SetText(txtPrice, GlobalFunc::FormatNum(price));
  RebuildParent(txtPrice);
  const float zk = HelperMgr::Get<GuiBinLingHelper>().GetZheKou(TheShop().GetGuiBinLv());
  const bool open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::GuiBinLing);
  const bool shown = shop_rules::ShowsDiscount(open, zk);
  Show(zheKouLine, shown);
  Show(zheKouObj, shown);
  // The old discount price can stay in the text here, as its group has just been hidden.
  if (!shown) return;
  SetText(txtZheKouPrice, GlobalFunc::FormatNum(shop_rules::ListedDiscountPrice(price, zk)));
  RebuildParent(txtZheKouPrice);
}

void UIShopItem::RefreshLockState() {
  // The row reads the flag on the good itself, whereas the detail panel asks the shop by index.
  // Unlock stays hidden in a row; locking is done from the detail.
  Show(Lock, data && data->isLock);
  Show(Unlock, false);
}

void UIShopItem::OnLockChange(const std::string& indexStr, const std::string&, const std::string&) {
  if (!InUse()) return;
  int32_t index = 0;
  const char* b = indexStr.data();
  const char* e = b + indexStr.size();
  auto [p, ec] = std::from_chars(b, e, index);
  // The whole string must be a number and must be this row's index. An empty text, 3x or a number
  // too large for int32_t is ignored, so one broadcast redraws the matching row and leaves the
  // others alone.
  if (ec != std::errc() || p != e || index != data->index) return;
  RefreshLockState();
}

void UIShopItem::OnGuiBinUpgrade(const std::string&, const std::string&, const std::string&) {
  if (InUse()) RefreshZheKou();
}

void UIShopItem::OnClick() {
  if (!data) return;
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) {
    engine::Log::Error("UIShopItem: no panel manager for the detail");
    return;
  }
  // The callback takes its own shared pointer rather than the row, because the row may be parked
  // and its data reset before the panel is ready.
  std::shared_ptr<ShopItemData> good = data;
  panels->OpenPanel(UIShopItemDetailPanel::kPanelName, [good](engine::GameObject* panel) {
    if (auto* detail = panel ? panel->GetComponent<UIShopItemDetailPanel>() : nullptr) detail->Init(good);
  });
}
