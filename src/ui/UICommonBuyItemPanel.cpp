/*
 * Fills the card of one item and sells that item through a callback the opener supplies. Init
 * stores the item id, the paying currency, the price and the callback, then Refresh draws the
 * whole card from those stored values, so Init has to run before a click can sell. Owned amounts
 * are read from PlayerData at each redraw. A red item also gets an effect that loads through a
 * callback and may arrive after the panel is gone.
 */
#include "ui/UICommonBuyItemPanel.h"

#include <stdexcept>

#include "config/AttributeHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/ItemCombineHelper.h"
#include "config/WuXueHelper.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/ColorUtility.h"
#include "ui/CurrencyBox.h"
#include "ui/DelayDelete.h"
#include "ui/ItemCardText.h"
#include "ui/UITalentAddin.h"

REGISTER_COMPONENT(UICommonBuyItemPanel, engine::Component) {
  type.Field("imgIcon", &UICommonBuyItemPanel::imgIcon);
  type.Field("imgQuality", &UICommonBuyItemPanel::imgQuality);
  type.Field("txtName", &UICommonBuyItemPanel::txtName);
  type.Field("txtDesc1", &UICommonBuyItemPanel::txtDesc1);
  type.Field("txtDesc2", &UICommonBuyItemPanel::txtDesc2);
  type.Field("talentObj", &UICommonBuyItemPanel::talentObj);
  type.Field("txtNeed", &UICommonBuyItemPanel::txtNeed);
  type.Field("txtlittleType", &UICommonBuyItemPanel::txtlittleType);
  type.Field("txtHaveCnt", &UICommonBuyItemPanel::txtHaveCnt);
  type.Field("learnFlag", &UICommonBuyItemPanel::learnFlag);
  type.Field("resumeBtn", &UICommonBuyItemPanel::resumeBtn);
  type.Field("txtJuan1", &UICommonBuyItemPanel::txtJuan1);
  type.Field("txtJuan2", &UICommonBuyItemPanel::txtJuan2);
  type.Field("txtJuan3", &UICommonBuyItemPanel::txtJuan3);
  type.Field("effectRoot", &UICommonBuyItemPanel::effectRoot);
  type.Method("OnBuyClick", &UICommonBuyItemPanel::OnBuyClick);
}

namespace {
const CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }
Currency& Purse() { return PlayerData::GetCurrency(); }
using item_card::Hex;
using item_card::ShowParent;
// A text slot that is unassigned or already destroyed is skipped, so the rest of the card still
// fills.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
}  // namespace

void UICommonBuyItemPanel::Init(int shopItemId, CurrencyEnum resumeItem_, int64_t price_,
                                std::function<bool()> buyCallback_) {
  itemId = shopItemId;
  resumeItem = resumeItem_;
  price = price_;
  buyCallback = std::move(buyCallback_);
  // The icon is found by its path under the button. If the template renames Resume/icon, the icon
  // stays as it was and no error is raised.
  if (resumeBtn.IsLive())
    if (engine::Transform* icon = resumeBtn->transform()->Find("Resume/icon"))
      if (auto* show = icon->gameObject()->GetComponent<CurrencyIconShow>()) show->SetIcon(resumeItem);
  Refresh();
}

void UICommonBuyItemPanel::ShowTips() {
  const bool redEquipment =
      Items().GetItemType(itemId) == EBagItemType::Equipment && Items().GetItemQuality(itemId) == EQuality::Red;
  // Both outcomes are written, so a second Init with another item also hides a hint left by the
  // first.
  if (engine::Transform* tips = transform()->Find("animaNode/BG/tips")) tips->gameObject()->SetActive(redEquipment);
}

void UICommonBuyItemPanel::Refresh() {
  const CurrencyHelper& items = Items();
  const EQuality quality = items.GetItemQuality(itemId);

  if (imgIcon.IsLive()) imgIcon->Refresh(itemId, -1);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(quality));
  SetText(txtName, items.GetName(itemId));
  SetText(txtDesc2, items.GetDesc2(itemId));
  ShowParent(txtDesc2, true);

  if (quality == EQuality::Red) LoadRedEffect();
  ShowTips();

  item_card::FillDescription(
      itemId, {txtDesc1, talentObj, txtNeed, txtlittleType, learnFlag, txtJuan1, txtJuan2, txtJuan3});

  // An id that counts as a currency is passed as the enum type, any other as a plain item id.
  if (GlobalFunc::IsCurrencyType(itemId))
    SetText(txtHaveCnt, GlobalFunc::FormatNum(Purse().GetValue(static_cast<CurrencyEnum>(itemId))));
  else
    SetText(txtHaveCnt, GlobalFunc::FormatNum(Purse().GetValue(itemId)));

  if (resumeBtn.IsLive()) resumeBtn->InitResume(mpz_class(static_cast<long>(price)), Purse().GetValue(resumeItem));
}

// Every Refresh loads the effect anew; the one shown before is replaced, never doubled.
void UICommonBuyItemPanel::LoadRedEffect() {
  if (!effectRoot.IsLive()) return;
  // The old effect goes before the request is made, and the reference is cleared by hand so that
  // the destroyed object no longer counts as the current one.
  if (effect_.IsLive()) engine::GameObject::Destroy(effect_.get());
  effect_ = {};
  // The callback holds a Ref instead of a bare this, because the panel can be destroyed while the
  // template loads. It then finds the panel dead and destroys the effect it was handed.
  engine::Ref<UICommonBuyItemPanel> self(this);
  GlobalFunc::LoadTemplate(kRedEffect, effectRoot.get(), [self](engine::GameObject* fx) {
    if (!self.IsLive() || !self->effectRoot.IsLive()) {
      engine::GameObject::Destroy(fx);
      return;
    }
    // Two quick Refresh calls leave two loads pending. The first to arrive is stored; the second
    // destroys it here and takes its place, so one effect remains.
    if (self->effect_.IsLive()) engine::GameObject::Destroy(self->effect_.get());
    self->effect_ = engine::Ref<engine::GameObject>(fx);
    if (auto* g = fx->GetComponentInChildren<engine::SkeletonGraphic>(true))
      g->SetColor(GlobalFunc::GetEquipEffectColor(self->itemId));
    self->effectRoot->SetActive(true);
  });
}

void UICommonBuyItemPanel::OnBuyClick() {
  // While the closing animation plays the panel sells nothing more.
  if (closing_) return;
  if (!buyCallback) throw std::logic_error("The buy-item panel of item " + std::to_string(itemId) + " has no buy callback");
  // A refusal leaves closing_ false, so the player can press the button again.
  if (!buyCallback()) return;
  closing_ = true;
  // With a DelayDelete on the panel the removal is left to that component; otherwise the panel is
  // destroyed right here.
  if (auto* close = GetComponent<DelayDelete>()) close->SetEnabled(true);
  else engine::GameObject::Destroy(gameObject());
}
