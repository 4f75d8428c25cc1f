/*
 * Draws one duel-shop entry and opens its buy or hand-back dialog. The duel module decides whether
 * the entry is held: Refresh asks it when drawing and a click asks it again, so the choice of
 * dialog follows the current state and not the last drawing. Price and refund are in YanWuLing,
 * and the dialogs' actions call the module with captured ids, not through the row.
 */
#include "panels/exchange/UIDuiJueYanWuItem.h"

#include <string>

#include "config/HelperMgr.h"
#include "config/YanWuShopHelper.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/exchange/ExchangeShop.h"
#include "panels/exchange/UIDuiJue_YanWuPanel.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIDuiJueYanWuItem, engine::Component) {
  type.Field("item", &UIDuiJueYanWuItem::item);
  type.Field("Price", &UIDuiJueYanWuItem::Price);
  type.Field("btnHuiShou", &UIDuiJueYanWuItem::btnHuiShou);
  type.Field("selectMask", &UIDuiJueYanWuItem::selectMask);
  type.Field("effect", &UIDuiJueYanWuItem::effect);
  type.Method("Refresh", &UIDuiJueYanWuItem::Refresh);
  type.Method("OnClick", &UIDuiJueYanWuItem::OnClick);
  type.Method("OnHuiShouClick", &UIDuiJueYanWuItem::OnHuiShouClick);
}

namespace {
DuiJue& Duel() { return PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue); }
const YanWuShopHelper& Table() { return HelperMgr::Get<YanWuShopHelper>(); }
}  // namespace

// Sets shopId before Refresh, which ignores a row whose id is still 0.
void UIDuiJueYanWuItem::Init(int32_t id, UIDuiJue_YanWuPanel* owner_) {
  shopId = id;
  owner = engine::Ref<UIDuiJue_YanWuPanel>(owner_);
  if (item.IsLive()) item->Init(Table().GetItemIdByShopId(shopId));
  Refresh();
  if (selectMask.IsLive()) selectMask->SetActive(false);
}

bool UIDuiJueYanWuItem::Owned() const { return Duel().ContainYanWuId(shopId); }

void UIDuiJueYanWuItem::Refresh() {
  if (shopId == 0) return;
  const bool owned = Owned();
  if (Price.IsLive()) Price->SetActive(!owned);
  if (btnHuiShou.IsLive()) btnHuiShou->SetActive(owned);
  // The price text is written only while it is shown; after a hand-back the next Refresh fills it
  // again.
  if (owned || !Price.IsLive()) return;
  if (engine::Transform* t = Price->transform()->Find("txtPrice"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(std::to_string(Table().GetPriceByShopId(shopId)));
}

void UIDuiJueYanWuItem::OnClick() {
  if (Owned()) return OnHuiShouClick();
  const int itemId = Table().GetItemIdByShopId(shopId);
  const int32_t id = shopId;
  // A Ref instead of this lets the dialog's arrival check find out that the row was destroyed
  // meanwhile.
  engine::Ref<UIDuiJueYanWuItem> self(this);
  // The purchase is the module's: it stands even when the page went while the dialog was up.
  exchange::OpenBuyDialog(
      itemId, CurrencyEnum::YanWuLing, Table().GetPriceByShopId(shopId), [itemId, id] { return Duel().BuyShop(itemId, id); },
      [self] { return self.IsLive(); });
}

void UIDuiJueYanWuItem::OnHuiShouClick() {
  const int32_t id = shopId;
  // Refund64 keeps the wide result: at 50 percent a price of 101 gives 50.5, so 50 is refunded.
  const int64_t refund = exchange::Refund64(exchange::HuiShouPercent(), Table().GetPriceByShopId(shopId));
  engine::Ref<UIDuiJueYanWuItem> self(this);
  exchange::OpenSellDialog(
      CurrencyEnum::YanWuLing, refund, [id] { return Duel().HuiShouYanWuShop(id); }, [self] { return self.IsLive(); });
}

bool UIDuiJueYanWuItem::OnBuyItem() { return Duel().BuyShop(Table().GetItemIdByShopId(shopId), shopId); }
