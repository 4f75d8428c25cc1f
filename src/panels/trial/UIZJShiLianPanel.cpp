/*
 * Sets the height of the trial panel's background and presents the boss heads of the rota. A head
 * is filled by Init with its picture, red mark and a caption that depends on the weekday. A tap
 * does not select the head by itself: it goes to the page given through SetOwner, while OnSelect
 * and OnUnselect only switch the look.
 */
#include "panels/trial/UIZJShiLianPanel.h"

#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/trial/UIZJShiLian_InfoPanel.h"
#include "ui/CheckRedAddin.h"
#include "ui/TapGroup.h"

REGISTER_COMPONENT(UIZJShiLianPanel, engine::Component) {
  type.Field("tapGroup", &UIZJShiLianPanel::tapGroup);
  type.Field("BG", &UIZJShiLianPanel::BG);
  type.Method("OnTabSwitch", &UIZJShiLianPanel::OnTabSwitch);
}

REGISTER_COMPONENT(UIZJShiLianBossHeadItem, engine::Component) {
  type.Field("selectFlag", &UIZJShiLianBossHeadItem::selectFlag);
  type.Field("redAddin", &UIZJShiLianBossHeadItem::redAddin);
  type.Field("bossId", &UIZJShiLianBossHeadItem::bossId);
  type.Method("OnClick", &UIZJShiLianBossHeadItem::OnClick);
}

void UIZJShiLianPanel::Awake() {
  // Keeps the size from the layout before OnTabSwitch overwrites the height.
  if (engine::RectTransform* bg = BG.get()) BGsize = bg->sizeDelta;
}

void UIZJShiLianPanel::OnTabSwitch() {
  // Only the height is forced, to the same value for both pages, so repeated switches change
  // nothing further.
  if (engine::RectTransform* bg = BG.get()) bg->sizeDelta = {bg->sizeDelta.x, kPageHeight};
}

// The order decides: the boss's own day wins over its reward day, and the weekday text is what
// remains. With week 3, a boss opening on 3 gets today's caption; one opening on 5 that is not day
// 3's reward boss gets the text naming day 5.
std::string UIZJShiLianBossHeadItem::DescText(int id, int week) {
  const ShiLianBossHelper& bosses = HelperMgr::Get<ShiLianBossHelper>();
  const int open = bosses.GetOpenWeek(id);
  if (open == week) return HelperMgr::GetLang1("today_shilian");
  if (bosses.GetRewardBossId(week) == id) return HelperMgr::GetLang1("get_reward_day");
  std::string text = HelperMgr::GetLang1("next_week_challenge_desc");
  // An opening day outside 0 to 6 fills the gap with nothing, so no weekday name is asked for an
  // invalid number.
  GlobalFunc::FillBuilder(text, 0, open >= 0 && open <= 6 ? TimeTool::GetCNWeek(open) : std::string());
  return text;
}

void UIZJShiLianBossHeadItem::Init(int id) {
  bossId = id;
  if (CheckRedAddin* red = redAddin.get()) {
    // The type goes in before the reset, so that the mark starts out with this boss's id.
    red->SetTypeStr(std::to_string(id));
    red->ResetInit();
  }
  const ShiLianBossHelper& bosses = HelperMgr::Get<ShiLianBossHelper>();
  // The children are looked up by path; renaming them in the layout leaves the picture or caption
  // unfilled without an error.
  if (engine::Transform* head = transform()->Find("parentMask/imgHead"))
    if (auto* image = head->gameObject()->GetComponent<engine::Image>())
      GlobalFunc::LoadTextureToImage(bosses.GetHeadIcon(id), image, {}, true);
  // The weekday is read once here, so a head kept open past midnight shows the old caption until
  // the next Init.
  if (engine::Transform* desc = transform()->Find("txtDesc"))
    if (auto* text = desc->gameObject()->GetComponent<engine::Text>())
      text->SetText(DescText(id, PlatformMgr::NowTime().DayOfWeek()));
}

void UIZJShiLianBossHeadItem::OnSelect() {
  if (selectFlag) selectFlag->SetActive(true);
  // The scale is absolute, 1.1 here and 0.9 when unselected, so selecting twice does not enlarge
  // the head further.
  transform()->SetLocalScale({kSelectedScale, kSelectedScale, 1});
}

void UIZJShiLianBossHeadItem::OnUnselect() {
  if (selectFlag) selectFlag->SetActive(false);
  transform()->SetLocalScale({kUnselectedScale, kUnselectedScale, 1});
}

void UIZJShiLianBossHeadItem::SetOwner(UIZJShiLian_InfoPanel* page) { owner_ = engine::Ref<UIZJShiLian_InfoPanel>(page); }

void UIZJShiLianBossHeadItem::OnClick() {
  // A head without a page, or whose page is gone, ignores the tap.
  if (UIZJShiLian_InfoPanel* page = owner_.get()) page->SelectBossHead(this);
}
