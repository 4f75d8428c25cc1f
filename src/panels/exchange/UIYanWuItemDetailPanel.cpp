/*
 * Fills a card for one duel-shop entry and buys it on request. Init maps the shop id to an item
 * id, and both stay in the fields for OnBuyClick and the effect callback. Texts and price are
 * written at once, while the red effect loads through a callback and joins the card when it
 * arrives. Init must come before a buy click, as the purchase uses those two ids.
 */
#include "panels/exchange/UIYanWuItemDetailPanel.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/YanWuShopHelper.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "ui/ItemCardText.h"

REGISTER_COMPONENT(UIYanWuItemDetailPanel, engine::Component) {
  type.Field("imgIcon", &UIYanWuItemDetailPanel::imgIcon);
  type.Field("imgQuality", &UIYanWuItemDetailPanel::imgQuality);
  type.Field("txtName", &UIYanWuItemDetailPanel::txtName);
  type.Field("txtDesc1", &UIYanWuItemDetailPanel::txtDesc1);
  type.Field("txtDesc2", &UIYanWuItemDetailPanel::txtDesc2);
  type.Field("talentObj", &UIYanWuItemDetailPanel::talentObj);
  type.Field("txtNeed", &UIYanWuItemDetailPanel::txtNeed);
  type.Field("txtlittleType", &UIYanWuItemDetailPanel::txtlittleType);
  type.Field("txtHaveCnt", &UIYanWuItemDetailPanel::txtHaveCnt);
  type.Field("learnFlag", &UIYanWuItemDetailPanel::learnFlag);
  type.Field("resumeBtn", &UIYanWuItemDetailPanel::resumeBtn);
  type.Field("txtJuan1", &UIYanWuItemDetailPanel::txtJuan1);
  type.Field("txtJuan2", &UIYanWuItemDetailPanel::txtJuan2);
  type.Field("txtJuan3", &UIYanWuItemDetailPanel::txtJuan3);
  type.Field("effectRoot", &UIYanWuItemDetailPanel::effectRoot);
  type.Method("OnBuyClick", &UIYanWuItemDetailPanel::OnBuyClick);
  type.Method("Close", &UIYanWuItemDetailPanel::Close);
}

namespace {
const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
Currency& Purse() { return PlayerData::GetCurrency(); }
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
}  // namespace

void UIYanWuItemDetailPanel::Init(int32_t shopId_) {
  shopId = shopId_;
  const YanWuShopHelper& shop = HelperMgr::Get<YanWuShopHelper>();
  itemId = shop.GetItemIdByShopId(shopId);
  const CurrencyHelper& items = Items();
  const EQuality quality = items.GetItemQuality(itemId);

  if (imgIcon.IsLive()) imgIcon->Refresh(itemId, -1);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(quality));
  SetText(txtName, items.GetName(itemId));
  SetText(txtDesc2, items.GetDesc2(itemId));
  item_card::ShowParent(txtDesc2, true);

  if (quality == EQuality::Red) LoadRedEffect();
  // Red quality alone brings the effect; the tips node needs red equipment, so a red item of
  // another type shows the effect without the tips.
  const bool redEquipment = items.GetItemType(itemId) == EBagItemType::Equipment && quality == EQuality::Red;
  if (engine::Transform* tips = transform()->Find("animaNode/BG/tips")) tips->gameObject()->SetActive(redEquipment);

  item_card::FillDescription(
      itemId, {txtDesc1, talentObj, txtNeed, txtlittleType, learnFlag, txtJuan1, txtJuan2, txtJuan3});

  // The cast picks the CurrencyEnum overload of GetValue for currencies; other items are counted
  // by their plain int id.
  if (GlobalFunc::IsCurrencyType(itemId))
    SetText(txtHaveCnt, GlobalFunc::FormatNum(Purse().GetValue(static_cast<CurrencyEnum>(itemId))));
  else
    SetText(txtHaveCnt, GlobalFunc::FormatNum(Purse().GetValue(itemId)));

  if (resumeBtn.IsLive())
    resumeBtn->InitResume(mpz_class(shop.GetPriceByShopId(shopId)), Purse().GetValue(CurrencyEnum::YanWuLing));
}

void UIYanWuItemDetailPanel::LoadRedEffect() {
  // Without a holder there is nowhere to put the effect, and a live one is kept instead of loading
  // a second.
  if (!effectRoot.IsLive() || effect_.IsLive()) return;
  engine::Ref<UIYanWuItemDetailPanel> self(this);
  GlobalFunc::LoadTemplate(kRedEffect, effectRoot.get(), [self](engine::GameObject* fx) {
    // The conditions are tested again on arrival: the card may have closed, or two Init calls may
    // have started two loads, since effect_ is set only here. The late or second effect is
    // destroyed.
    if (!self.IsLive() || !self->effectRoot.IsLive() || self->effect_.IsLive()) {
      engine::GameObject::Destroy(fx);
      return;
    }
    self->effect_ = engine::Ref<engine::GameObject>(fx);
    // The tint uses itemId as it is on arrival, so a card given another item during the load gets
    // the colour of its current one.
    if (auto* g = fx->GetComponentInChildren<engine::SkeletonGraphic>(true))
      g->SetColor(GlobalFunc::GetEquipEffectColor(self->itemId));
    self->effectRoot->SetActive(true);
  });
}

void UIYanWuItemDetailPanel::OnBuyClick() {
  // A destroyed card can still get a click while its removal is pending, and that click must not
  // buy a second time.
  if (gameObject()->IsDestroyPending()) return;
  // A refused purchase leaves the card open for another try.
  if (!PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue).BuyShop(itemId, shopId)) return;
  engine::GameObject::Destroy(gameObject());
}

void UIYanWuItemDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
