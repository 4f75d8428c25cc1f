/*
 * Runs the two panels that follow a won boss fight. The first shows the rewards; closing it opens
 * the second and passes the boss and level along. The second shows the clear text, and closing it
 * is what leaves the fight, so the first must not call ExitBoss itself. Each has its own flag that
 * makes repeated closing harmless.
 */
#include "panels/level/UIBossFightWinPanel.h"

#include "battle/FightMgr.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"
#include "panels/level/BossRewardCells.h"

REGISTER_COMPONENT(UIBossFightWinPanel, engine::Component) {
  type.Field("itemPref", &UIBossFightWinPanel::itemPref);
  type.Field("rewardParent", &UIBossFightWinPanel::rewardParent);
  type.Method("OnClose", &UIBossFightWinPanel::OnClose);
}

REGISTER_COMPONENT(UIPassLevelPanel, engine::Component) {
  type.Field("title", &UIPassLevelPanel::title);
  type.Field("txtTitle", &UIPassLevelPanel::txtTitle);
  type.Field("txtDesc", &UIPassLevelPanel::txtDesc);
  type.Method("OnClose", &UIPassLevelPanel::OnClose);
}

void UIBossFightWinPanel::Init(int bossId_, int lv_) {
  bossId = bossId_;
  lv = lv_;
  boss_rewards::Fill(itemPref, rewardParent.get(), bossId, true);
}

void UIBossFightWinPanel::OnClose() {
  if (closed_) return;
  closed_ = true;
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // Copied into locals so that the callback holds plain numbers and does not depend on this panel
  // still existing when the next one is ready.
  const int boss = bossId, level = lv;
  panels->OpenPanel("UIPassLevelPanel", [boss, level](engine::GameObject* panel) {
    if (auto* p = panel ? panel->GetComponent<UIPassLevelPanel>() : nullptr) p->Init(boss, level);
  });
}

void UIPassLevelPanel::Init(int bossId, int passLv) {
  const std::string name = HelperMgr::Get<LevelEnemyHelper>().GetName(bossId);
  std::string headline = HelperMgr::GetLang1("pass_level_desc");
  // The localized headline has a slot 0 for the boss's name; the same name also stands alone in
  // the title.
  GlobalFunc::FillBuilder(headline, 0, name);
  if (txtTitle) txtTitle->SetText(headline);
  if (title) title->SetText(name);
  if (txtDesc) txtDesc->SetText(HelperMgr::Get<LevelHelper>().GetPassDesc(passLv));
}

void UIPassLevelPanel::OnClose() {
  if (closed_) return;
  closed_ = true;
  if (FightMgr* fight = FightMgr::Instance.get()) fight->ExitBoss();
}
