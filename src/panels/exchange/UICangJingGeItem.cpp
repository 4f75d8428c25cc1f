/*
 * Draws one pavilion entry and turns its clicks into a purchase or a hand-back. Init ties the row
 * to a shop id, and Refresh reads the owned and learned states from the trial module to choose
 * between the price and the button. A click reads those states afresh and opens the matching
 * dialog, whose action calls the module directly, so the row keeps no purchase state of its own.
 */
#include "panels/exchange/UICangJingGeItem.h"

#include <string>

#include "config/CangJingGeHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/exchange/ExchangeShop.h"
#include "panels/exchange/UIZJShiLian_CangJingGePanel.h"
#include "ui/CurrencyBox.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UICangJingGeItem, engine::Component) {
  type.Field("item", &UICangJingGeItem::item);
  type.Field("Price", &UICangJingGeItem::Price);
  type.Field("btnHuiShou", &UICangJingGeItem::btnHuiShou);
  type.Field("txtHuiShou", &UICangJingGeItem::txtHuiShou);
  type.Field("selectMask", &UICangJingGeItem::selectMask);
  type.Field("effect", &UICangJingGeItem::effect);
  type.Method("Refresh", &UICangJingGeItem::Refresh);
  type.Method("OnClick", &UICangJingGeItem::OnClick);
  type.Method("OnHuiShouClick", &UICangJingGeItem::OnHuiShouClick);
}

namespace {
ZJShiLian& Trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
const CangJingGeHelper& Table() { return HelperMgr::Get<CangJingGeHelper>(); }
constexpr const char* kLearnedTip = "already_learn_wuxue_reback_tip";

// Gives null when the parent is gone or has no such child, so a template without that node just
// skips the step.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& parent, const char* name) {
  if (!parent.IsLive()) return nullptr;
  engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

// The id is stored before Refresh runs, since Refresh does nothing while shopId is 0.
void UICangJingGeItem::Init(int32_t id, UIZJShiLian_CangJingGePanel* owner_) {
  shopId = id;
  owner = engine::Ref<UIZJShiLian_CangJingGePanel>(owner_);
  if (item.IsLive()) item->Init(Table().GetDuiHuanItemIdByShopId(shopId));
  Refresh();
  if (selectMask.IsLive()) selectMask->SetActive(false);
}

bool UICangJingGeItem::Owned() const { return Trial().ContainShopId(shopId); }
bool UICangJingGeItem::Learned() const { return Trial().IsUsedShop(shopId); }

void UICangJingGeItem::Refresh() {
  if (shopId == 0) return;
  const bool owned = Owned();
  const bool learned = Learned();
  if (Price.IsLive()) Price->SetActive(!owned && !learned);
  // The button also shows for a learned entry, where a click gives the learned tip and no refund.
  if (btnHuiShou.IsLive()) btnHuiShou->SetActive(owned || learned);
  if (!owned && !learned) {
    if (engine::GameObject* txt = ChildOf(Price, "txtPrice"))
      if (auto* text = txt->GetComponent<engine::Text>()) text->SetText(std::to_string(Table().GetPriceByShopId(shopId)));
    if (engine::GameObject* icon = ChildOf(Price, "currency"))
      if (auto* show = icon->GetComponent<CurrencyIconShow>())
        show->SetIcon(static_cast<CurrencyEnum>(Table().GetResumeItemIdByShopId(shopId)));
  }
  // Owned alone reads as hand-back, learned alone as learned; with both or neither the label is
  // cleared, so no earlier text stays.
  if (txtHuiShou.IsLive()) {
    std::string label;
    if (owned && !learned) label = HelperMgr::GetLang1("huishou");
    else if (learned && !owned) label = HelperMgr::GetLang1("already_learn");
    txtHuiShou->SetText(label);
  }
}

void UICangJingGeItem::OnClick() {
  // Owned is tested first, so an entry both owned and learned goes to OnHuiShouClick, which shows
  // the learned tip.
  if (Owned()) return OnHuiShouClick();
  if (Learned()) return GlobalFunc::MorePiaoZi(HelperMgr::GetLang1(kLearnedTip));
  const int itemId = Table().GetDuiHuanItemIdByShopId(shopId);
  const auto payItem = static_cast<CurrencyEnum>(Table().GetResumeItemIdByShopId(shopId));
  // The purchase captures plain values instead of this, so it doesn't need the row to be alive;
  // only whileOpen looks at the row.
  const int32_t id = shopId;
  engine::Ref<UICangJingGeItem> self(this);
  // The purchase is the module's: it stands even when the page went while the dialog was up.
  exchange::OpenBuyDialog(
      itemId, payItem, Table().GetPriceByShopId(shopId),
      [itemId, id] { return Trial().BuyShop(itemId, id); }, [self] { return self.IsLive(); });
}

void UICangJingGeItem::OnHuiShouClick() {
  if (Learned()) return GlobalFunc::MorePiaoZi(HelperMgr::GetLang1(kLearnedTip));
  const int32_t id = shopId;
  // At 50 percent a price of 25 refunds 12. The 32-bit result is held at 2147483647 before it
  // widens to the dialog's int64_t.
  const int32_t refund = exchange::Refund32(exchange::HuiShouPercent(), Table().GetPriceByShopId(shopId));
  const auto payItem = static_cast<CurrencyEnum>(Table().GetResumeItemIdByShopId(shopId));
  engine::Ref<UICangJingGeItem> self(this);
  exchange::OpenSellDialog(
      payItem, refund, [id] { return Trial().HuiShouShop(id); }, [self] { return self.IsLive(); });
}

bool UICangJingGeItem::OnBuyItem() {
  return Trial().BuyShop(Table().GetDuiHuanItemIdByShopId(shopId), shopId);
}
