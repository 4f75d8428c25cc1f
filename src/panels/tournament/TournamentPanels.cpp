/*
 * Registers the tournament's components with the engine's type registry in one call; a component
 * added to this group has to join the list here as well.
 */
#include "panels/tournament/TournamentPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/tournament/UIWuLinDaHuiRankItem.h"
#include "panels/tournament/UIWuLinDaHuiRankPanel.h"
#include "panels/tournament/UIWuLinDaHuiRankRewardPanel.h"
#include "panels/tournament/WeeklyRankRewardPanel.h"
#include "panels/tournament/WuLinDaHuiBtn.h"

void RegisterTournamentPanels() {
  engine::RegisterComponents<WuLinDaHuiBtn, UIWuLinDaHuiRankPanel, UIWuLinDaHuiRankItem, WeeklyRankRewardPanel,
                             UIWuLinDaHuiRankRewardPanel>();
}
