/*
 * Fires a reward event once its price is paid with a card, an advert or a share. UIAdsButton and
 * AdsCall work alike: ResetInit counts the cards, sets the display and remembers the result in
 * `isHasNoAdsCard`, and a click then either spends a card and fires at once or hands a callback to
 * PlayAds. The green buttons have only the callback path. Callbacks hold a Ref to their button, so
 * one that is gone by then fires nothing. CheckShareOrAdsAddin only chooses which of two buttons
 * is visible.
 */
#include "ui/UIAdsButton.h"

#include <charconv>

#include "core/GlobalFunc.h"
#include "data/AdsFinishData.h"
#include "data/Currency.h"
#include "data/PlayerData.h"

REGISTER_COMPONENT(UIAdsButton, engine::Component) {
  type.Field("adsFinish", &UIAdsButton::adsFinish);
  type.Field("adsName", &UIAdsButton::adsName);
  type.Field("adsExName", &UIAdsButton::adsExName);
  type.Field("NoAdsCard", &UIAdsButton::NoAdsCard);
  type.Field("NoAdsCnt", &UIAdsButton::NoAdsCnt);
  type.Field("GGIcon", &UIAdsButton::GGIcon);
  type.Field("SrcTxt", &UIAdsButton::SrcTxt);
  type.Method("ResetInit", &UIAdsButton::ResetInit);
  type.Method("OnAdsClick", &UIAdsButton::OnAdsClick);
}
REGISTER_COMPONENT(AdsCall, engine::Component) {
  type.Field("ads_scene", &AdsCall::ads_scene);
  type.Field("finishCall", &AdsCall::finishCall);
  type.Field("NoAdsCard", &AdsCall::NoAdsCard);
  type.Field("NoAdsCnt", &AdsCall::NoAdsCnt);
  type.Field("GGIcon", &AdsCall::GGIcon);
  type.Method("ResetInit", &AdsCall::ResetInit);
  type.Method("StartAdsCall", &AdsCall::StartAdsCall);
}
REGISTER_COMPONENT(GreenAdsBtn, engine::Component) {
  type.Field("gg", &GreenAdsBtn::gg);
  type.Field("BuyFinish", &GreenAdsBtn::BuyFinish);
  type.Field("ads_scene", &GreenAdsBtn::ads_scene);
  type.Field("ads_scene_ex", &GreenAdsBtn::ads_scene_ex);
  type.Method("ClickBtn", &GreenAdsBtn::ClickBtn);
}
REGISTER_COMPONENT(GreenShareBtn, engine::Component) {
  type.Field("FinishCall", &GreenShareBtn::FinishCall);
  type.Method("StartShare", &GreenShareBtn::StartShare);
}
REGISTER_COMPONENT(CheckShareOrAdsAddin, engine::Component) {
  type.Field("adsBtn", &CheckShareOrAdsAddin::adsBtn);
  type.Field("shareBtn", &CheckShareOrAdsAddin::shareBtn);
  type.Field("systemType", &CheckShareOrAdsAddin::systemType);
  type.Field("type", &CheckShareOrAdsAddin::type);
}
REGISTER_COMPONENT(CheckShareOrAds, engine::Component) {}

namespace {
mpz_class CardsHeld() { return PlayerData::GetCurrency().GetValue(CurrencyEnum::NoAdsCard); }
// Links that are empty or whose object is gone are passed over, so a button works without some of
// its parts.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
// Switches the object that carries the text, not the text alone.
void Show(const engine::Ref<engine::Text>& text, bool on) {
  if (text.IsLive()) text->gameObject()->SetActive(on);
}
void SpendCard() { PlayerData::GetCurrency().SubValue(CurrencyEnum::NoAdsCard, mpz_class(1), true); }
AdsFinishData& Adverts() { return PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData); }
}  // namespace

void UIAdsButton::ResetInit() {
  // Everything is hidden first, so that exactly one set shows afterwards: the card with its count,
  // or the icon with the caption.
  Show(GGIcon, false);
  Show(SrcTxt, false);
  Show(NoAdsCard, false);
  Show(NoAdsCnt, false);
  const mpz_class cards = CardsHeld();
  isHasNoAdsCard = cards > 0;
  if (isHasNoAdsCard) {
    Show(NoAdsCard, true);
    Show(NoAdsCnt, true);
    // Cards held over cards needed: with 3 cards it reads 3/1, the 3 in colour.
    if (NoAdsCnt.IsLive()) NoAdsCnt->SetText("<color=#f0f000ff> " + cards.get_str() + "</color>/1");
  } else {
    Show(GGIcon, true);
    Show(SrcTxt, true);
  }
}

void UIAdsButton::OnAdsClick() {
  // The display may be older than the purse (another button, or a purchase, spent the last
  // card since): the card is counted again now, and without one the advert is the price.
  if (isHasNoAdsCard && CardsHeld() < 1) ResetInit();
  if (isHasNoAdsCard) {
    // The card is taken before the reward fires. The reset comes last, so that display and flag
    // count what remains after both: a player with one card sees the advert icon next, unless the
    // reward brought a card.
    SpendCard();
    adsFinish.Invoke();
    ResetInit();
    return;
  }
  // Only the advert path needs a name; a card has already paid and returned above.
  if (adsName.empty()) {
    GlobalFunc::Log("广告名称为空！！！");
    return;
  }
  // The advert outlasts this call and the button may be destroyed meanwhile, hence a Ref that is
  // tested when the callback runs.
  engine::Ref<UIAdsButton> self(this);
  Adverts().PlayAds(
      [self] {
        if (self.IsLive()) self->AdsFinish();
      },
      adsName, adsExName);
}

void AdsCall::ResetInit() {
  Show(GGIcon, false);
  Show(NoAdsCard, false);
  Show(NoAdsCnt, false);
  const mpz_class cards = CardsHeld();
  isHasNoAdsCard = cards > 0;
  if (isHasNoAdsCard) {
    Show(NoAdsCard, true);
    Show(NoAdsCnt, true);
    // The same count as in UIAdsButton without the colour tag, such as 3/1.
    if (NoAdsCnt.IsLive()) NoAdsCnt->SetText(cards.get_str() + "/1");
  } else {
    Show(GGIcon, true);
  }
}

void AdsCall::StartAdsCall() {
  // The recount can only turn the card path off. While the flag is false it is skipped, and a card
  // gained since counts from the next ResetInit.
  if (isHasNoAdsCard && CardsHeld() < 1) ResetInit();
  if (isHasNoAdsCard) {
    SpendCard();
    finishCall.Invoke();
    ResetInit();
    return;
  }
  engine::Ref<AdsCall> self(this);
  Adverts().PlayAds(
      [self] {
        if (self.IsLive()) self->FinishCall();
      },
      ads_scene, "");
}

// Goes straight to the advert; the reward event fires from FinishOk, when the callback comes.
void GreenAdsBtn::ClickBtn() {
  engine::Ref<GreenAdsBtn> self(this);
  Adverts().PlayAds(
      [self] {
        if (self.IsLive()) self->FinishOk();
      },
      ads_scene, ads_scene_ex);
}

// Nothing is fired here: FinishOk fires the event when the share calls back.
void GreenShareBtn::StartShare() {
  engine::Ref<GreenShareBtn> self(this);
  PlayerData::GetDataForId<Share>(DataEnum::Share)
      .GotoShare(
          [self] {
            if (self.IsLive()) self->FinishOk();
          },
          true);
}

void CheckShareOrAdsAddin::ResetInit() {
  Show(adsBtn, false);
  Show(shareBtn, false);
  int shareType = 0;
  // Text that does not begin with a number, or is empty, leaves `shareType` at 0; "1" gives 1.
  std::from_chars(type.data(), type.data() + type.size(), shareType);
  // The pointer is tested first, so Share is not asked with a null one. `sharePoint` is not among
  // the registered fields, so code that sets it after Start must call ResetInit for the choice to
  // follow.
  const bool share =
      sharePoint && PlayerData::GetDataForId<Share>(DataEnum::Share).IsShareOrAdsWithSharePoint(sharePoint, shareType);
  Show(share ? shareBtn : adsBtn, true);
}
