/*
 * Connects the trial ranking panels to their openers: it registers the components, installs the
 * two TrialPageCalls hooks and adds automation operations. Hook and Open operation both end in the
 * panel's Init with the boss id. ResetTrialRankPanels resets the hooks only, not the operations.
 */
#include "panels/trial/TrialRankPanels.h"

#include <stdexcept>
#include <string>

#include "core/UIOpenPanelMgr.h"
#include "data/DataAutomation.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/reflect/TypeRegistry.h"
#include "panels/trial/TrialPanels.h"
#include "panels/trial/UIZJShiLianRankItem.h"
#include "panels/trial/UIZJShiLianRankPanel.h"
#include "panels/trial/UIZJShiLianRankRewardPanel.h"

namespace {
// Opens a panel by name and hands it the boss as its opener would; for automation runs.
template <typename Panel>
std::string OpenWithBoss(const data_automation::Args& args) {
  // The argument count is checked before the first argument is read.
  data_automation::Count(args, 1, "BOSS_ID");
  const int bossId = data_automation::Int(args[0]);
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) throw std::invalid_argument("no panel manager in this scene");
  // The boss id is captured by value, so the callback does not depend on this function's arguments
  // still being there.
  panels->OpenPanel(Panel::kName, [bossId](engine::GameObject* panel) {
    if (auto* p = panel ? panel->GetComponent<Panel>() : nullptr) p->Init(bossId);
  });
  return "";
}
}  // namespace

void RegisterTrialRankPanels() {
  engine::RegisterComponents<UIZJShiLianRankPanel, UIZJShiLianRankItem, UIZJShiLianRankRewardPanel,
                             UIZJShiLianRankRewardItem>();
  // The boss page hands the panels it opened the selected boss.
  TrialPageCalls::RankPanelInit.Install([](engine::GameObject* panel, int bossId) {
    if (auto* p = panel ? panel->GetComponent<UIZJShiLianRankPanel>() : nullptr) p->Init(bossId);
  });
  TrialPageCalls::RankRewardPanelInit.Install([](engine::GameObject* panel, int bossId) {
    if (auto* p = panel ? panel->GetComponent<UIZJShiLianRankRewardPanel>() : nullptr) p->Init(bossId);
  });
  data_automation::AddOperation("UIZJShiLianRankPanel.Open", OpenWithBoss<UIZJShiLianRankPanel>);
  data_automation::AddOperation("UIZJShiLianRankRewardPanel.Open", OpenWithBoss<UIZJShiLianRankRewardPanel>);
  // Sets the rank reward flag in the trial data directly, without opening a panel.
  data_automation::AddOperation("ZJShiLian.SetRankReward", [](const data_automation::Args& a) {
    data_automation::Count(a, 1, "FLAG");
    PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).SetRankReward(data_automation::Flag(a[0]));
    return std::string();
  });
}

// ResetTrialPanels resets the same two hooks through TrialPageCalls::Reset, so after either call
// they have to be installed again.
void ResetTrialRankPanels() {
  TrialPageCalls::RankPanelInit.Reset();
  TrialPageCalls::RankRewardPanelInit.Reset();
}
