/*
 * The advert button keeps its count in the player data under `adsCntId` and holds only the goal
 * itself: AdsFinish adds to the count, redraws the text and fires finishCall once the goal is
 * reached. The currency button checks the purse, subtracts the price and then fires BuyFinish. The
 * pay-mode switch and the promotion entry decide at Start whether their objects stay in view.
 */
#include "ui/PurchaseButtons.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "core/UIOpenPanelMgr.h"
#include "data/AdsCntBuy.h"
#include "data/PlayerData.h"
#include "data/Setup.h"

REGISTER_COMPONENT(AdsCntBuyBtn, engine::Component) {
  type.Field("show", &AdsCntBuyBtn::show);
  type.Field("dataTag", &AdsCntBuyBtn::dataTag);
  type.Field("index", &AdsCntBuyBtn::index);
  type.Field("Need", &AdsCntBuyBtn::Need);
  type.Field("finishCall", &AdsCntBuyBtn::finishCall);
  type.Method("ResetInit", &AdsCntBuyBtn::ResetInit);
  type.Method("AdsFinish", &AdsCntBuyBtn::AdsFinish);
}
REGISTER_COMPONENT(BlueJinBuyBtn, engine::Component) {
  type.Field("_enum", &BlueJinBuyBtn::_enum);
  type.Field("cntShow", &BlueJinBuyBtn::cntShow);
  type.Field("BuyFinish", &BlueJinBuyBtn::BuyFinish);
  type.Method("ResetCnt", &BlueJinBuyBtn::ResetCnt);
  type.Method("ClickBtn", &BlueJinBuyBtn::ClickBtn);
}
REGISTER_COMPONENT(IsPayMode, engine::Component) { type.Field("Call", &IsPayMode::Call); }
REGISTER_COMPONENT(TuiguangBtn, engine::Component) { type.Method("ClickBtn", &TuiguangBtn::ClickBtn); }
REGISTER_COMPONENT(TuiguangPanel, engine::Component) {
  type.Field("GotoGameBtn", &TuiguangPanel::GotoGameBtn);
  type.Field("GetAwardBtn", &TuiguangPanel::GetAwardBtn);
  type.Method("SkipToGame", &TuiguangPanel::SkipToGame);
  type.Method("GetAward", &TuiguangPanel::GetAward);
  type.Method("Close", &TuiguangPanel::Close);
}

namespace {
// Hands out a reference, so AddCnt changes the stored module and not a copy.
AdsCntBuy& Counts() { return PlayerData::GetDataForId<AdsCntBuy>(DataEnum::AdsCntBuy); }
}  // namespace

void AdsCntBuyBtn::SetIndex(int setIndex, int SetNeed) {
  index = setIndex;
  Need = SetNeed;
  // Each tag has a block of 100 ids: index 7 under a tag of value 3 counts as 307. An index of 100
  // or more would run into the next tag's block.
  adsCntId = setIndex + static_cast<int>(dataTag) * 100;
  ResetInit();
}

int32_t AdsCntBuyBtn::Count() const { return Counts().GetCnt(adsCntId); }

void AdsCntBuyBtn::ResetInit() {
  if (!show.IsLive()) return;
  std::string text = HelperMgr::GetLang1("guanggaojiesuo");
  GlobalFunc::FillBuilder(text, 0, "<color=#ff0000ff> " + std::to_string(Count()) + "</color>");
  GlobalFunc::FillBuilder(text, 1, std::to_string(Need) + " ");
  show->SetText(text);
}

bool AdsCntBuyBtn::IsFull() const { return Count() >= Need; }

void AdsCntBuyBtn::AdsFinish() {
  Counts().AddCnt(adsCntId);
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("guanggaowancheng"));
  ResetInit();
  // With Need 3 the third advert fires finishCall, and so does a fourth if the count has not been
  // lowered in between.
  if (IsFull()) finishCall.Invoke();
}

// SetCurrCnt only stores the price, so this must be called after it for the text to follow.
void BlueJinBuyBtn::ResetCnt() {
  if (cntShow.IsLive()) cntShow->SetText(std::to_string(_cnt));
}

void BlueJinBuyBtn::ClickBtn() {
  Currency& purse = PlayerData::GetCurrency();
  // A short purse ends the click here, before anything is taken or BuyFinish fires. The price is
  // converted because the purse reckons in GMP big integers.
  if (!purse.CheckCnt(_enum, mpz_class(_cnt))) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("huobibuzhu"));
    return;
  }
  purse.SubValue(_enum, mpz_class(_cnt), true);
  BuyFinish.Invoke();
}

// The mode is read once, at Start; a later change does not switch the object.
void IsPayMode::Start() { gameObject()->SetActive(PlatformMgr::Instance().IsNeiGou()); }

void TuiguangBtn::Start() {
  if (!PlayerData::GetDataForId<Setup>(DataEnum::Setup).IsShowTgBox()) engine::GameObject::Destroy(gameObject());
}

void TuiguangBtn::ClickBtn() {
  // Without a panel manager the click does nothing.
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->OpenPanel("TuiguangPanel", nullptr);
}

void TuiguangPanel::Start() {
  if (GotoGameBtn.IsLive()) GotoGameBtn->SetActive(true);
}

void TuiguangPanel::SkipToGame() { PlatformMgr::Instance()._CurSDKBass->SkipToGame(); }

void TuiguangPanel::Close() { engine::GameObject::Destroy(gameObject()); }
