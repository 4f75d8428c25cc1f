/*
 * Fills the result screen of a cleared run and handles the full-clear tips that follow it. The
 * result panel reads the play time and Power when it starts, finds a config row for each, and
 * draws both through one shared routine. Closing it opens the tips panel, which the main-screen
 * button can open as well. That button follows the FlushLevel event to show or hide itself, and
 * the tips panel starts the soft guide when it is destroyed.
 */
#include "panels/level/UIPassLvResultPanel.h"

#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/PassLvPowerPingJiaHelper.h"
#include "config/PassLvTimePingJiaHelper.h"
#include "core/EQuality.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DelayDelete.h"
#include "ui/WeakGuidMgr.h"

REGISTER_COMPONENT(UIPassLvResultPanel, engine::Component) {
  type.Field("Time", &UIPassLvResultPanel::Time);
  type.Field("Power", &UIPassLvResultPanel::Power);
  type.Method("OnClose", &UIPassLvResultPanel::OnClose);
}

REGISTER_COMPONENT(AllPassTipsBtn, engine::Component) {
  type.Method("Refresh", &AllPassTipsBtn::Refresh);
  type.Method("ClickOpenPanel", &AllPassTipsBtn::ClickOpenPanel);
}

REGISTER_COMPONENT(UIAllPassTipsPanel, engine::Component) { type.Method("Close", &UIAllPassTipsPanel::Close); }

namespace {
template <typename T>
T* ChildComponent(engine::GameObject* block, const char* name) {
  engine::GameObject* child = block ? block->FindChild(name) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

// Children are found by name and a missing one is skipped, so an incomplete block still shows the
// parts it has.
void UIPassLvResultPanel::ShowRating(engine::GameObject* block, const char* valueChild, const std::string& value,
                                     const char* ratingChild, const std::string& rating, const char* starsChild,
                                     int stars, EQuality quality) {
  if (auto* t = ChildComponent<engine::Text>(block, valueChild)) t->SetText(value);
  if (auto* t = ChildComponent<engine::Text>(block, ratingChild)) t->SetText(GlobalFunc::GetColorName(rating, quality, false));
  auto* bar = ChildComponent<engine::Image>(block, starsChild);
  if (!bar) return;
  // The bar's width carries the star count: 3 stars give 3 * 32 = 96 units.
  if (engine::RectTransform* rt = bar->gameObject()->rectTransform())
    rt->SetSizeWithCurrentAnchors(0, xingWidth * static_cast<float>(stars));
  engine::Color colour;
  // If the colour string does not parse, the bar keeps the colour it had.
  if (engine::ColorUtility::TryParseHtmlString(GlobalFunc::GetColor(quality, false), colour)) bar->SetColor(colour);
}

void UIPassLvResultPanel::Start() {
  const int64_t t = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetGameTime();
  const int64_t p = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power));
  const PassLvTimePingJiaHelper& times = HelperMgr::Get<PassLvTimePingJiaHelper>();
  // The row id is looked up once, so the rating text, the stars and the quality come from the same
  // row.
  const int timeId = times.GetConfigIdWithTime(t);
  ShowRating(Time.get(), "txtFastTime", TimeTool::GetFormatTime(t), "txtFastTimePingJia", times.GetPingJia(timeId),
             "TimeXing", times.GetXingCnt(timeId), times.GetQuality(timeId));
  const PassLvPowerPingJiaHelper& powers = HelperMgr::Get<PassLvPowerPingJiaHelper>();
  const int powerId = powers.GetConfigIdWithPower(p);
  ShowRating(Power.get(), "txtMaxPower", std::to_string(p), "txtMaxPowerPingJia", powers.GetPingJia(powerId),
             "PowerXing", powers.GetXingCnt(powerId), powers.GetQuality(powerId));
}

void UIPassLvResultPanel::OnClose() {
  // A second click during a delayed removal must not open the tips again.
  if (closed_) return;
  closed_ = true;
  if (auto* later = gameObject()->GetComponent<DelayDelete>()) later->SetEnabled(true);
  else engine::GameObject::Destroy(gameObject());
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel("UIAllPassTipsPanel", nullptr);
}

void AllPassTipsBtn::Start() {
  // The subscription reports later changes; the Refresh below sets the state the button starts
  // with.
  EventManager::Instance().AddEventListener(CV_EventType::FlushLevel, this, &AllPassTipsBtn::OnFlushLevel);
  listening_ = true;
  Refresh();
}

void AllPassTipsBtn::OnDestroy() {
  // The bus was given this object's pointer, so the entry must go before the object does. The flag
  // skips the removal if Start never ran.
  if (listening_) EventManager::Instance().RemoveEventListener(CV_EventType::FlushLevel, this, &AllPassTipsBtn::OnFlushLevel);
  listening_ = false;
}

void AllPassTipsBtn::OnFlushLevel(const std::string&, const std::string&, const std::string&) { Refresh(); }

// Hiding the button leaves its subscription in place, since that ends in OnDestroy, so a later
// FlushLevel can show it again.
void AllPassTipsBtn::Refresh() { gameObject()->SetActive(PlayerData::GetDataForId<Level>(DataEnum::Level).IsPassLv()); }

void AllPassTipsBtn::ClickOpenPanel() {
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel("UIAllPassTipsPanel", nullptr);
}

// Placed here and not in Close, so the guide also starts when something else destroys the panel.
void UIAllPassTipsPanel::OnDestroy() {
  if (WeakGuidMgr* guide = WeakGuidMgr::Instance()) guide->SetGuid({kNextGuide}, kGuideWait, nullptr, nullptr, nullptr);
}

void UIAllPassTipsPanel::Close() { engine::GameObject::Destroy(gameObject()); }
