/*
 * Hands the ranking components to the type registry in one call. UIWxFrontRankItem, UIAllRankItem
 * and UIWxRankRewardItem have no header of their own name here and come in through the included
 * ones.
 */
#include "panels/ranking/RankingPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/ranking/UIAllRankPanel.h"
#include "panels/ranking/UIRankBtn.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/ranking/UIWxRankMgr.h"
#include "panels/ranking/UIWxRankPanel.h"
#include "panels/ranking/UIWxRankRewardPanel.h"
#include "panels/ranking/UIWxShouquanPanel.h"

void RegisterRankingPanels() {
  engine::RegisterComponents<UIRankBtn, UIWxRankPanel, UIWxRankItem, UIWxFrontRankItem, UIWxShouquanPanel,
                             UIWxRankMgr, UIAllRankPanel, UIAllRankItem, UIWxRankRewardPanel, UIWxRankRewardItem>();
}
