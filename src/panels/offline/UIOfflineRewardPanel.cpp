/*
 * Fills the panel from the offline-reward module and then waits for one of two button
 * notifications. Init copies the module's amounts into the fields and texts, then has
 * CheckShowAdditive list the bonus sources in effect. OnAdsFinish makes the module pay before
 * closing, while OnZanZheClick goes straight to Close and leaves the module untouched.
 */
#include "panels/offline/UIOfflineRewardPanel.h"

#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/OfflineReward.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"
#include "engine/reflect/Fields.h"
#include "panels/offline/AdditiveLine.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIOfflineRewardPanel, engine::Component) {
  type.Field("txtOfflineTime", &UIOfflineRewardPanel::txtOfflineTime);
  type.Field("txtRewardYuQi", &UIOfflineRewardPanel::txtRewardYuQi);
  type.Field("txtRewardFangShi", &UIOfflineRewardPanel::txtRewardFangShi);
  type.Field("txtRewardRefreshCnt", &UIOfflineRewardPanel::txtRewardRefreshCnt);
  type.Field("txtAdditive", &UIOfflineRewardPanel::txtAdditive);
  type.Field("txtRewardRatioDesc", &UIOfflineRewardPanel::txtRewardRatioDesc);
  type.Method("OnAdsFinish", &UIOfflineRewardPanel::OnAdsFinish);
  type.Method("OnZanZheClick", &UIOfflineRewardPanel::OnZanZheClick);
}

namespace {
OfflineReward& Module() { return PlayerData::GetDataForId<OfflineReward>(DataEnum::OfflineReward); }
// A reference that is not live is skipped, so a template lacking one of the texts still gets the
// others filled.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
}  // namespace

void UIOfflineRewardPanel::Init() {
  OfflineReward& module = Module();
  yuqiReward = module.GetOffline_YuQiReward();
  fangshiReward = module.GetOffline_FangShiReward();
  rewardRefreshCnt = module.GetOffline_RefreshCnt();

  // The text carries two placeholders: {0} takes the time away and {1} the limit, each divided by
  // 60, so a stored limit of 7200 gives 120.
  std::string time = HelperMgr::GetLang1("minute_process");
  GlobalFunc::FillBuilder(time, 0, std::to_string(module.GetOfflineTime() / 60));
  GlobalFunc::FillBuilder(time, 1, std::to_string(module.GetOfflineTimeUpLimit() / 60));
  SetText(txtOfflineTime, time);
  SetText(txtRewardYuQi, "+" + GlobalFunc::FormatNum(yuqiReward));
  SetText(txtRewardFangShi, "+" + GlobalFunc::FormatNum(fangshiReward));
  // The closing tag without an opening one is the table's format as it stands; the rich text
  // drops it.
  std::string refreshes = "+{0}{1}</color>";
  // The count goes in before the unit word, so 3 refreshes read "+3" followed by the "cnt" text.
  GlobalFunc::FillBuilder(refreshes, 0, std::to_string(rewardRefreshCnt));
  GlobalFunc::FillBuilder(refreshes, 1, HelperMgr::GetLang1("cnt"));
  SetText(txtRewardRefreshCnt, refreshes);
  CheckShowAdditive();
}

// Collects names in a fixed order and hands them over even when none applies, so the text is
// written on each call and keeps nothing from the template.
void UIOfflineRewardPanel::CheckShowAdditive() {
  std::vector<std::string> names;
  if (PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
          .GetShenQiEffectValueRatio(EShenQiEffectType::OfflineRewardAdd) > 0)
    names.push_back(HelperMgr::GetLang1("shenqi"));
  // The talent counts by being present, whereas the other two sources need a value above zero.
  if (PlayerData::GetDataForId<Talent>(DataEnum::Talent).ContainsTalent(ETalentType::OfflineRewardTimeLimit))
    names.push_back(HelperMgr::GetLang1("talent"));
  if (PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::OfflineRewardExtraAdd) > 0)
    names.push_back(HelperMgr::GetLang1("tequan"));
  SetText(txtAdditive, AdditiveLine(names));
}

void UIOfflineRewardPanel::OnAdsFinish() {
  // One payment per panel, however often the advert reports back during the closing delay.
  if (paid_) return;
  // Set before the payment, so a second report arriving while GetReward runs is turned away as
  // well.
  paid_ = true;
  // The module pays from its own figures; the amounts copied in Init serve the display only.
  Module().GetReward();
  Close();
}

void UIOfflineRewardPanel::OnZanZheClick() { Close(); }

// With a DelayDelete on the object, enabling it leaves the removal to that component; without one
// the object is destroyed here.
void UIOfflineRewardPanel::Close() {
  if (auto* delay = GetComponent<DelayDelete>()) delay->SetEnabled(true);
  else engine::GameObject::Destroy(gameObject());
}
