/*
 * Runs the main-screen button of the automatic attack, both as its unlock and as the way into its
 * panel. Start subscribes to the level, unlock, burst and currency events, tries the free unlock
 * by level, then draws the state. Refresh redraws the lock state and the pulse, while ResetAdsInit
 * keeps the price display and the cached isHasNoAdsCard. ClickBtn opens the panel when unlocked,
 * else pays with a card or plays an advert, and both ways end in AdsCallFinish while the button
 * lives.
 */
#include "panels/autoattack/YuQiBtn.h"

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/AdsFinishData.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(YuQiBtn, engine::Component) {
  type.Field("openShow", &YuQiBtn::openShow);
  type.Field("closeShow", &YuQiBtn::closeShow);
  type.Field("icon", &YuQiBtn::icon);
  type.Field("canvasGroup", &YuQiBtn::canvasGroup);
  type.Field("GGIcon", &YuQiBtn::GGIcon);
  type.Field("SrcTxt", &YuQiBtn::SrcTxt);
  type.Field("NoAdsCard", &YuQiBtn::NoAdsCard);
  type.Field("NoAdsCnt", &YuQiBtn::NoAdsCnt);
  type.Method("Refresh", &YuQiBtn::Refresh);
  type.Method("ResetAdsInit", &YuQiBtn::ResetAdsInit);
  type.Method("ClickBtn", &YuQiBtn::ClickBtn);
}

namespace {
YuQi& AutoAttack() { return PlayerData::GetDataForId<YuQi>(DataEnum::YuQi); }

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
void Show(const engine::Ref<engine::Text>& text, bool on) {
  if (text.IsLive()) text->gameObject()->SetActive(on);
}

// The stored amount text of the no-advert cards ("" without a record), read in place.
const std::string& CardText() {
  // A static string, because the function returns a reference that must outlive the call. The
  // other return refers into the purse's own record, so a caller should copy the text before
  // changing the purse.
  static const std::string kNone;
  const Currency::ItemList* list = PlayerData::GetCurrency().GetItemsWithType(EBagItemType::Currency);
  if (!list) return kNone;
  for (const auto& rec : *list)
    if (rec->configId == static_cast<int>(CurrencyEnum::NoAdsCard)) return rec->bigCnt;
  return kNone;
}

void OpenPanel() {
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance())
    mgr->OpenPanel(YuQiBtn::kPanel, nullptr);
  else
    engine::Log::Warning("YuQiBtn: no panel manager to open the automatic attack");
}
}  // namespace

void YuQiBtn::Start() {
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::FlushLevel, this, &YuQiBtn::OnLevelChange);
  bus.AddEventListener(CV_EventType::YuQiUnlock, this, &YuQiBtn::OnRefresh);
  bus.AddEventListener(CV_EventType::YuQiBurst, this, &YuQiBtn::OnRefresh);
  bus.AddEventListener(CV_EventType::YuQiBurstDone, this, &YuQiBtn::OnRefresh);
  bus.AddEventListener(CV_EventType::FlushCurrency, this, &YuQiBtn::OnCurrency);
  listening_ = true;
  CheckLvUnlock();
  Refresh();
  ResetAdsInit();
}

void YuQiBtn::OnDestroy() {
  // The pulse loops without end, so it is killed here before the listening_ test can return.
  tweener.Kill();
  if (!listening_) return;
  listening_ = false;
  EventManager& bus = EventManager::Instance();
  bus.RemoveEventListener(CV_EventType::FlushLevel, this, &YuQiBtn::OnLevelChange);
  bus.RemoveEventListener(CV_EventType::YuQiUnlock, this, &YuQiBtn::OnRefresh);
  bus.RemoveEventListener(CV_EventType::YuQiBurst, this, &YuQiBtn::OnRefresh);
  bus.RemoveEventListener(CV_EventType::YuQiBurstDone, this, &YuQiBtn::OnRefresh);
  bus.RemoveEventListener(CV_EventType::FlushCurrency, this, &YuQiBtn::OnCurrency);
}

bool YuQiBtn::CheckLvUnlock() {
  YuQi& yuqi = AutoAttack();
  // False means that nothing changed, either because the feature is already unlocked or because
  // the level is below the parameter; a level equal to it unlocks. OnLevelChange redraws only on
  // true.
  if (yuqi.IsUnlock()) return false;
  const int32_t level = PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel();
  if (level < HelperMgr::Get<CanshuHelper>().GetYuQiUnlockLv()) return false;
  yuqi.Unlock();
  return true;
}

void YuQiBtn::OnLevelChange(const std::string&, const std::string&, const std::string&) {
  if (CheckLvUnlock()) Refresh();
}

void YuQiBtn::Refresh() {
  const YuQi& yuqi = AutoAttack();
  const bool unlocked = yuqi.IsUnlock();
  Show(openShow, unlocked);
  Show(closeShow, !unlocked);
  if (icon.IsLive()) icon->SetColor(unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
  // The old pulse goes first, or a second one would drive the same alpha at another speed.
  tweener.Kill();
  tweener = {};
  if (!canvasGroup.IsLive()) return;
  if (!unlocked) {
    // A pulse killed half way leaves the alpha anywhere between 0.3 and 1, so the locked button is
    // set back to full.
    canvasGroup->alpha = 1;
    return;
  }
  // The leg is one way of the fade. With Yoyo a full cycle takes two: 4 seconds idle, 1 second
  // during a burst.
  const float leg = yuqi.IsInBursting() ? kBurstLegSeconds : kIdleLegSeconds;
  tweener = engine::tween::Fade(canvasGroup.get(), kPulseAlpha, leg)
                .From(1.0f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
}

void YuQiBtn::ResetAdsInit() {
  const std::string& cards = CardText();
  // cardsKnown_ forces the first pass: a purse without a card record yields the same text as a
  // never-filled shownCards_, and a plain comparison would then skip the setup.
  if (!cardsKnown_ || cards != shownCards_) {
    // The count changed (or this is the first look): parse it once and rewrite the text.
    shownCards_ = cards;
    cardsKnown_ = true;
    const mpz_class held = PlayerData::GetCurrency().GetValue(CurrencyEnum::NoAdsCard);
    isHasNoAdsCard = held > 0;
    if (isHasNoAdsCard && NoAdsCnt.IsLive()) NoAdsCnt->SetText("<color=#f0f000ff> " + held.get_str() + "</color>/1");
  }
  Show(GGIcon, !isHasNoAdsCard);
  Show(SrcTxt, !isHasNoAdsCard);
  Show(NoAdsCard, isHasNoAdsCard);
  Show(NoAdsCnt, isHasNoAdsCard);
}

void YuQiBtn::ClickBtn() {
  if (AutoAttack().IsUnlock()) {
    OpenPanel();
    return;
  }
  Currency& purse = PlayerData::GetCurrency();
  // The purse is asked again: taking a card that is no longer there would unlock for nothing.
  if (isHasNoAdsCard && purse.GetValue(CurrencyEnum::NoAdsCard) >= 1) {
    purse.SubValue(CurrencyEnum::NoAdsCard, mpz_class(1), true);
    AdsCallFinish();
    ResetAdsInit();
    return;
  }
  // The advert can finish after this button is gone, so the callback holds an engine handle and
  // tests it instead of using this.
  engine::Ref<YuQiBtn> self(this);
  PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData)
      .PlayAds(
          [self] {
            if (self.IsLive()) {
              self->AdsCallFinish();
            } else if (!AutoAttack().IsUnlock()) {
              // The advert was watched to the end after the main screen went away: the unlock
              // is still the player's.
              AutoAttack().Unlock();
            }
          },
          kUnlockAds, "");
}

void YuQiBtn::AdsCallFinish() {
  // Unlock comes first, because Refresh reads the lock state to pick the open look and start the
  // pulse.
  AutoAttack().Unlock();
  Refresh();
  OpenPanel();
}
