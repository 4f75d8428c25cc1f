/*
 * Shows one artifact with its price or its owned mark and buys it through the hall module, whose
 * answer decides whether the purchase happened. The count of owned artifacts picks the terms: at
 * zero the card buys for free, otherwise at the table price. After a purchase the card starts to
 * close and raises BuyZhenWuShenQi, on which the artifact page redraws its rows. Init has to run
 * before a tap, since it sets the id that is bought. The two confirmation panels follow the same
 * pattern, with a flag that is set only once the module has accepted, so a refused purchase can be
 * tried again.
 */
#include "panels/rebirth/UIShenQiDetailPanel.h"

#include "battle/PlayerInfoBox.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "engine/reflect/Fields.h"
#include "panels/attribute/AttributeAccess.h"
#include "panels/rebirth/UIZhenWuDian_MiZangPanel.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIShenQiDetailPanel, engine::Component) {
  type.Field("txtName", &UIShenQiDetailPanel::txtName);
  type.Field("imgIcon", &UIShenQiDetailPanel::imgIcon);
  type.Field("txtEffectDesc", &UIShenQiDetailPanel::txtEffectDesc);
  type.Field("txtDesc", &UIShenQiDetailPanel::txtDesc);
  type.Field("resumeButton", &UIShenQiDetailPanel::resumeButton);
  type.Field("haveFlag", &UIShenQiDetailPanel::haveFlag);
  type.Field("redLine", &UIShenQiDetailPanel::redLine);
  type.Method("OnBuyClick", &UIShenQiDetailPanel::OnBuyClick);
  type.Method("Close", &UIShenQiDetailPanel::Close);
}

REGISTER_COMPONENT(UIBuyShenQiPanel, engine::Component) {
  type.Field("txtGetTip", &UIBuyShenQiPanel::txtGetTip);
  type.Field("txtResume", &UIBuyShenQiPanel::txtResume);
  type.Method("OnConfirmClick", &UIBuyShenQiPanel::OnConfirmClick);
  type.Method("Close", &UIBuyShenQiPanel::Close);
}

REGISTER_COMPONENT(UIFirstBuyShenQiPanel, engine::Component) {
  type.Field("txtGetTip", &UIFirstBuyShenQiPanel::txtGetTip);
  type.Method("OnConfirmClick", &UIFirstBuyShenQiPanel::OnConfirmClick);
  type.Method("Close", &UIFirstBuyShenQiPanel::Close);
}

namespace rebirth_panels {
void CloseDelayed(engine::GameObject* panel) {
  if (!panel) return;
  // The panel can outlive this call and still receive taps while it waits, which is why the buying
  // handlers set bought_ before they come here.
  if (auto* delay = panel->GetComponent<DelayDelete>()) delay->StartDelete();
  else engine::GameObject::Destroy(panel);
}
}  // namespace rebirth_panels

void UIShenQiDetailPanel::Init(int32_t shenqiId, UIZhenWuShenQiItem* row) {
  id = shenqiId;
  owner = engine::Ref<UIZhenWuShenQiItem>(row);
  attribute_view::LoadArtifactIcon(id, imgIcon.get());
  const ShenQiHelper& table = attribute_view::Artifacts();
  if (txtName.IsLive()) txtName->SetText(table.GetNameById(id));
  if (txtEffectDesc.IsLive()) txtEffectDesc->SetText(table.GetEffectDesc_ById(id));
  if (txtDesc.IsLive()) txtDesc->SetText(table.GetDesc_ById(id));
  // Comes after id is set, because ownership and price are both looked up by it.
  Refresh();
}

void UIShenQiDetailPanel::Refresh() {
  const ZhenWuDian& hall = attribute_view::Hall();
  const bool owned = hall.ContainShenQi(id);
  // Separates three looks. With nothing owned, the button reads "free_buy" and redLine shows; with
  // another artifact owned, it reads "buy" and redLine is hidden; with this one owned, button and
  // redLine are both hidden and haveFlag shows.
  const bool none = hall.GetShenQiNum() == 0;
  if (haveFlag.IsLive()) haveFlag->SetActive(owned);
  if (resumeButton.IsLive()) {
    resumeButton->gameObject()->SetActive(!owned);
    if (!owned) {
      // The table price is passed in even when the purchase will be free; only the label and
      // redLine differ in that case.
      resumeButton->InitResume(mpz_class(attribute_view::Artifacts().GetPriceById(id)),
                               PlayerData::GetCurrency().GetValue(CurrencyEnum::ZhenWuFu));
      resumeButton->SetBtnText(HelperMgr::GetLang1(none ? "free_buy" : "buy"));
    }
  }
  if (redLine.IsLive()) redLine->SetActive(!owned && none);
}

void UIShenQiDetailPanel::OnBuyClick() {
  // A second tap while the card fades out would find the artifact owned anyway; it does nothing.
  if (bought_) return;
  ZhenWuDian& hall = attribute_view::Hall();
  if (hall.ContainShenQi(id)) return;
  // Counted at the tap and not taken from the last Refresh, so a card that stayed open while
  // another artifact was bought no longer buys for free. It has to be read before the purchase
  // changes the hall.
  const bool isFree = hall.GetShenQiNum() == 0;
  if (!hall.BuyShenQi(id, isFree)) return;  // the module toasted the lack; the card stays
  bought_ = true;
  if (PlayerInfoBox* box = PlayerInfoBox::Instance.get()) box->RefreshPlayerInfo();
  rebirth_panels::CloseDelayed(gameObject());
  // Raised after the hall has accepted the purchase, since the artifact page reads ownership and
  // count afresh when it hears this.
  EventManager::Instance().EventTrigger(CV_EventType::BuyZhenWuShenQi);
  // Without the backdrop: the hall stays behind the owned list.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->NoBlurOpenPanelCall(kOwnedListPanel, nullptr);
}

// Leaving without buying destroys the card at once; only a purchase takes the delayed way out.
void UIShenQiDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }

void UIBuyShenQiPanel::Init(int32_t id, std::function<void()> call) {
  shenqiId = id;
  buyCall = std::move(call);
  if (txtGetTip.IsLive())
    txtGetTip->SetText(attribute_view::Lang1With("will_be_get_shenqi_tip", attribute_view::Artifacts().GetNameById(id)));
  if (txtResume.IsLive()) txtResume->SetText(GlobalFunc::FormatNum(int64_t{attribute_view::Artifacts().GetPriceById(id)}));
}

void UIBuyShenQiPanel::OnConfirmClick() {
  // Runs the call and closes only when the purchase went through: a refusal leaves the
  // question open, and a second tap while it closes does nothing.
  if (bought_) return;
  // The false asks for the normal price, whatever the count of owned artifacts; the free purchase
  // belongs to UIFirstBuyShenQiPanel.
  if (!attribute_view::Hall().BuyShenQi(shenqiId, false)) return;
  bought_ = true;
  // Calling an empty std::function throws, so the test lets the panel be set up without a
  // follow-up call.
  if (buyCall) buyCall();
  rebirth_panels::CloseDelayed(gameObject());
}

void UIBuyShenQiPanel::Close() { engine::GameObject::Destroy(gameObject()); }

// Writes no price, unlike UIBuyShenQiPanel, because the purchase it confirms costs nothing.
void UIFirstBuyShenQiPanel::Init(int32_t id, std::function<void()> call) {
  shenqiId = id;
  buyCall = std::move(call);
  if (txtGetTip.IsLive())
    txtGetTip->SetText(attribute_view::Lang1With("will_be_get_shenqi_tip", attribute_view::Artifacts().GetNameById(id)));
}

void UIFirstBuyShenQiPanel::OnConfirmClick() {
  // The free purchase is the first one only: once an artifact is owned it buys nothing.
  if (bought_) return;
  ZhenWuDian& hall = attribute_view::Hall();
  // Checked at the tap and not in Init, as an artifact may have been bought while the question
  // stood open.
  if (hall.GetShenQiNum() > 0) return;
  if (!hall.BuyShenQi(shenqiId, true)) return;
  bought_ = true;
  if (buyCall) buyCall();
  rebirth_panels::CloseDelayed(gameObject());
}

void UIFirstBuyShenQiPanel::Close() { engine::GameObject::Destroy(gameObject()); }
