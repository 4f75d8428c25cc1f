/*
 * Runs one stall row through its two states: locked, with an unlock price, and open, with level,
 * income and level-up button. Start chooses the state from the stall module's record and OpenZican
 * moves a locked row to open; nothing here moves it back. While the row is locked, Update keeps
 * the price colour in step with the silver. An open row is redrawn through SetOpenState, so a
 * change of level shows once that is called again. GetAward plays the income pop-up and adds no
 * silver itself.
 */
#include "panels/stall/UIFangshiItem.h"

#include "config/ConfigEnums.h"
#include "config/FangshiHelper.h"
#include "config/FangshiLvHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/SaturatingTruncate.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/Fangshi.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "panels/common/PlainDecimal.h"
#include "panels/stall/UIZiChanUpgradePanel.h"
#include "ui/SystemCheckAddin.h"

REGISTER_COMPONENT(UIFangshiItem, engine::Component) {
  type.Field("fangshiId", &UIFangshiItem::fangshiId);
  type.Field("OpenBtn", &UIFangshiItem::OpenBtn);
  type.Field("OpenPsPanel", &UIFangshiItem::OpenPsPanel);
  type.Field("jinbiShow", &UIFangshiItem::jinbiShow);
  type.Field("NextLvPsPanel", &UIFangshiItem::NextLvPsPanel);
  type.Field("LvupBtn", &UIFangshiItem::LvupBtn);
  type.Field("GetBox", &UIFangshiItem::GetBox);
  type.Field("NameShow", &UIFangshiItem::NameShow);
  type.Field("LvShow", &UIFangshiItem::LvShow);
  type.Field("MaxShow", &UIFangshiItem::MaxShow);
  type.Field("XiaoYiFont", &UIFangshiItem::XiaoYiFont);
  type.Field("NextLvXiaoyiFont", &UIFangshiItem::NextLvXiaoyiFont);
  type.Field("addawardBoxShow", &UIFangshiItem::addawardBoxShow);
  type.Method("SetNoOpenState", &UIFangshiItem::SetNoOpenState);
  type.Method("ResetJieSuoColor", &UIFangshiItem::ResetJieSuoColor);
  type.Method("SetOpenState", &UIFangshiItem::SetOpenState);
  type.Method("OpenZican", &UIFangshiItem::OpenZican);
  type.Method("LvupZican", &UIFangshiItem::LvupZican);
  type.Method("ClickObj", &UIFangshiItem::ClickObj);
  type.Method("GetAward", &UIFangshiItem::GetAward);
}

namespace {
Fangshi& Stalls() { return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi); }
const FangshiHelper& StallTable() { return HelperMgr::Get<FangshiHelper>(); }
const FangshiLvHelper& LevelTable() { return HelperMgr::Get<FangshiLvHelper>(); }
ZhenWuDian& Hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
// The red dot under a button of the row.
void ShowRedPoint(const engine::Ref<engine::GameObject>& button, bool on) {
  // The dot is found by its name under the button; a button without one is simply left alone.
  if (!button.IsLive()) return;
  if (engine::Transform* dot = button->transform()->Find("RedPoint")) dot->gameObject()->SetActive(on);
}
// "{0}/秒" of the second text table, filled with an amount in myriad units.
std::string Income(int64_t perSecond) {
  std::string text = HelperMgr::GetLang2("shouyi");
  GlobalFunc::FillBuilder(text, 0, GlobalFunc::FormatNum(perSecond));
  return text;
}
}  // namespace

void UIFangshiItem::Start() {
  // The gate child decides for itself whether the system is open; a row without it logs a warning
  // and still sets up the rest.
  if (engine::Transform* gate = transform()->Find("SystemOpen")) {
    if (auto* check = gate->gameObject()->GetComponent<SystemCheckAddin>()) check->EventCheckSystem();
  } else {
    engine::Log::Warning("UIFangshiItem: no SystemOpen gate under " + gameObject()->Path());
  }
  // Ownership is tested by comparing ids: a record that does not carry this row's id means that
  // the stall has not been opened. AwardAmount uses the same test.
  if (Stalls().GetDataById(fangshiId).id == fangshiId) {
    isUnlock = true;
    SetOpenState();
  } else {
    SetNoOpenState();
  }
  ResetConfig();
}

void UIFangshiItem::Update() {
  // The price colour follows the silver once a second of game time, so it stands still while
  // the game is held at time scale 0.
  if (fdtCheckRed <= 0) return;
  // Once the stall is open the countdown goes on, but ResetJieSuoColor returns at once, so it
  // costs next to nothing.
  fdtCheckRed -= engine::Time::deltaTime();
  if (fdtCheckRed <= 0) {
    // Set back to a full second rather than carrying the overshoot: with 0.01 left and a frame of
    // 0.05, the next check comes 1 second after this frame, not 0.96.
    fdtCheckRed = 1;
    ResetJieSuoColor();
  }
}

void UIFangshiItem::ResetConfig() { SetText(NameShow, StallTable().GetName(fangshiId)); }

// Changes the look and leaves isUnlock alone. The colour comes last because it also settles the
// red dot on the open button.
void UIFangshiItem::SetNoOpenState() {
  Show(OpenBtn, true);
  Show(OpenPsPanel, true);
  Show(NextLvPsPanel, false);
  Show(LvupBtn, false);
  Show(GetBox, false);
  SetText(jinbiShow, GlobalFunc::FormatNum(static_cast<int64_t>(StallTable().UnlockJiage(fangshiId))));
  ResetJieSuoColor();
}

// Price colour and red dot come from one affordability test, so they cannot disagree: white with
// the dot when the silver suffices, red without it when it does not. An open row is skipped, as
// its price is hidden.
void UIFangshiItem::ResetJieSuoColor() {
  if (isUnlock) return;
  const bool affordable =
      PlayerData::GetCurrency().CheckCnt(CurrencyEnum::YinLiang, mpz_class(StallTable().UnlockJiage(fangshiId)));
  if (jinbiShow.IsLive()) jinbiShow->SetColor(affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
  ShowRedPoint(OpenBtn, affordable);
}

// Serves both for the switch to the open state and for a later redraw. The guard keeps a locked
// row from being drawn as open when this is called by its registered name.
void UIFangshiItem::SetOpenState() {
  if (!isUnlock) return;
  Show(OpenBtn, false);
  Show(OpenPsPanel, false);
  Show(NextLvPsPanel, true);
  Show(LvupBtn, true);
  Show(GetBox, true);

  const int32_t lv = Stalls().GetDataById(fangshiId).lv;
  const FangshiLvHelper& levels = LevelTable();
  const bool top = levels.IsMax(fangshiId, lv);
  SetText(LvShow, "LV." + std::to_string(lv));
  Show(MaxShow, top);
  Show(NextLvPsPanel, !top);

  const int64_t income = levels.GetAddJinbi(fangshiId, lv);
  std::string incomeText = Income(income);
  // The shown figure is the table's; the artifact's factor only follows it.
  if (Hall().ContainEffectTypeShenQi(EShenQiEffectType::FangShiRewardAddRatio)) {
    // The ratio is an addition to 1, so 0.5 is shown as a factor of 1.5. Writing it beside the
    // income instead of multiplying it in keeps this figure comparable with the next level's gain,
    // which also comes straight from the table.
    std::string factor = "<#A30000>x{0}</color>";
    GlobalFunc::FillBuilder(factor, 0,
                            PlainDecimal(1.0f + Hall().GetShenQiEffectValueRatio(EShenQiEffectType::FangShiRewardAddRatio)));
    incomeText += factor;
  }
  SetText(XiaoYiFont, incomeText);

  // Cleared before the top-level exit below, so a stall that has just reached the top does not
  // keep a dot from its last level.
  ShowRedPoint(LvupBtn, false);
  if (top) {
    Show(LvupBtn, false);
    return;
  }
  // The next level's income less the present one: 100 now and 130 at the next level gives a gain
  // of 30. The exit above keeps lv + 1 from being looked up for a stall at its top level.
  const int64_t gain = static_cast<int64_t>(levels.GetAddJinbi(fangshiId, lv + 1)) - income;
  SetText(NextLvXiaoyiFont, "+" + Income(gain));
  ShowRedPoint(LvupBtn, Stalls().IsLvupReady(fangshiId));
}

void UIFangshiItem::OpenZican() {
  if (!Stalls().OpenFangshi(fangshiId)) return;  // the module has toasted the shortage
  // Must be set before SetOpenState, which does nothing on a locked row. On a refusal above, the
  // row stays locked and keeps its price.
  isUnlock = true;
  SetOpenState();
  std::string done = HelperMgr::GetLang2("kaidianchenggong");
  GlobalFunc::FillBuilder(done, 0, "<color=#ff0000ff> " + StallTable().GetName(fangshiId) + "</color>");
  GlobalFunc::MorePiaoZi(done);
}

void UIFangshiItem::LvupZican() {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) {
    engine::Log::Warning("UIFangshiItem: no panel manager to open the stall's level-up");
    return;
  }
  // The id is copied so that the callback does not depend on this row still being there when the
  // panel arrives.
  const int32_t id = fangshiId;
  mgr->OpenPanel(kUpgradePanel, [id](engine::GameObject* panel) {
    if (auto* up = panel ? panel->GetComponent<UIZiChanUpgradePanel>() : nullptr) {
      up->fangshiid = id;
      // Called after the id is set, so that the panel draws this row's stall and not the one its
      // field held before.
      up->ResetInit();
    }
  });
}

// A tap on the row's body answers just while the stall is locked; an open row is worked through
// its buttons.
void UIFangshiItem::ClickObj() {
  if (!isUnlock) GlobalFunc::MorePiaoZi(HelperMgr::GetLang2("weijiesuo"));
}

// The amount the pop-up announces: the table income for the recorded level, raised by the
// artifact's ratio if there is one, and 0 for a stall that is not opened. An income of 1000 with a
// ratio of 0.25 gives 1250.
int64_t UIFangshiItem::AwardAmount() const {
  const FangshiDataItem& rec = Stalls().GetDataById(fangshiId);
  if (rec.id != fangshiId) return 0;
  const int64_t income = LevelTable().GetAddJinbi(fangshiId, rec.lv);
  ZhenWuDian& hall = Hall();
  if (!hall.ContainEffectTypeShenQi(EShenQiEffectType::FangShiRewardAddRatio)) return income;
  // In single precision, as the module pays it.
  const float ratio = hall.GetShenQiEffectValueRatio(EShenQiEffectType::FangShiRewardAddRatio);
  // A float holds whole numbers exactly up to 16777216, so an income of 16777217 already counts as
  // 16777216 here. Working in double would show a figure that differs from the one paid. Without
  // the artifact the integer is returned untouched.
  return SaturatingTruncate<int64_t>((1.0f + ratio) * static_cast<float>(income));
}

void UIFangshiItem::GetAward() {
  if (!isUnlock || !addawardBoxShow.IsLive()) return;
  // The text's parent is the box that moves and fades, so text and background travel together;
  // without a parent there is nothing to animate.
  engine::GameObject* box = addawardBoxShow->transform()->parent() ? addawardBoxShow->transform()->parent()->gameObject()
                                                                   : nullptr;
  if (!box) return;
  addawardBoxShow->SetText("+" + GlobalFunc::FormatNum(AwardAmount()));
  // A pop-up still flying is cut short: the new second starts from the bottom.
  pop_.Kill();
  box->SetActive(true);
  engine::RectTransform* rect = box->rectTransform();
  // Position, scale and alpha are all put back because the pop-up before this one may have been
  // stopped halfway, or have ended raised and transparent.
  if (rect) rect->anchoredPosition = {0, kPopStartY};
  box->transform()->SetLocalScale({1, 1, 1});
  auto* group = box->GetComponent<engine::CanvasGroup>();
  if (group) group->alpha = 1;
  // The tween may finish after the row is destroyed, so its end callback checks a reference
  // instead of using the raw pointer.
  engine::Ref<engine::GameObject> boxRef(box);
  pop_ = engine::tween::NewSequence();
  if (rect) pop_.Append(engine::tween::AnchorPos(rect, {0, kPopEndY}, kPopMoveSeconds));
  // Joined rather than appended, so the fade runs alongside the rise instead of after it. Either
  // part may be missing: a box without a CanvasGroup rises without fading, and the end callback
  // still hides it.
  if (group) pop_.Join(engine::tween::Fade(group, 0, kPopFadeSeconds).From(1.0f).SetEase(engine::Ease::Linear));
  pop_.SetTarget(box).OnComplete([boxRef] {
    if (boxRef.IsLive()) boxRef->SetActive(false);
  });
}
