/*
 * Fills one recharge tier from its table row and passes a tap on to payment. Init turns the row
 * index into dangId, which both Refresh and OnClick then use, so it has to run first. Refresh
 * redraws only the first-recharge tip and runs again after a successful payment.
 */
#include "panels/recharge/UIChongZhiShopItem.h"

#include "config/ChongZhiDangHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/ChongZhi.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/privilege/TeQuanRows.h"

REGISTER_COMPONENT(UIChongZhiShopItem, engine::Component) {
  type.Field("txtName", &UIChongZhiShopItem::txtName);
  type.Field("txtPrice", &UIChongZhiShopItem::txtPrice);
  type.Field("imgIcon", &UIChongZhiShopItem::imgIcon);
  type.Field("ShouChongTip", &UIChongZhiShopItem::ShouChongTip);
  type.Method("OnClick", &UIChongZhiShopItem::OnClick);
}

namespace {
ChongZhi& Module() { return PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi); }
}  // namespace

void UIChongZhiShopItem::Init(int configIndex_) {
  configIndex = configIndex_;
  const ChongZhiDangHelper& tiers = HelperMgr::Get<ChongZhiDangHelper>();
  dangId = tiers.GetDangIdByIndex(configIndex);
  if (txtName.IsLive()) txtName->SetText(tiers.GetNameByIndex(configIndex));
  if (txtPrice.IsLive())
    txtPrice->SetText(tequan_rows::Lang("money_desc", std::to_string(tiers.GetPayCntByIndex(configIndex))));
  if (imgIcon.IsLive())
    GlobalFunc::LoadSpriteToImage(std::string(kAtlas) + "[" + tiers.GetIconByIndex(configIndex) + "].sprite",
                                  imgIcon.get(), {}, false);
  Refresh();
}

// The tip's text is written only while the tier still has its double reward; otherwise the tip is
// just hidden and keeps its old text.
void UIChongZhiShopItem::Refresh() {
  const bool first = Module().IsHaveDoubleReward(dangId);
  if (first && ShouChongTip.IsLive())
    tequan_rows::SetTextAt(ShouChongTip.get(), "txtShouChongTip",
                           HelperMgr::Get<ChongZhiDangHelper>().GetShouChongDescCntByIndex(configIndex));
  if (ShouChongTip.IsLive()) ShouChongTip->SetActive(first);
}

void UIChongZhiShopItem::OnClick() {
  // The callback holds a Ref rather than this, because the row can be destroyed before the payment
  // ends: switching tabs clears the list.
  engine::Ref<UIChongZhiShopItem> self(this);
  Module().PayOnChongZhiShop(dangId, [self](bool ok) {
    if (self.IsLive()) self->OnPayFinish(ok);
  });
}

// A failed payment leaves the row as it was.
void UIChongZhiShopItem::OnPayFinish(bool isSuccess) {
  if (isSuccess) Refresh();
}
