/*
 * Registers the components of the regional ranking with the engine in a single call.
 */
#include "panels/region/RegionPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/region/RegionListPanel.h"
#include "panels/region/ShiLiRankBtn.h"
#include "panels/region/UIShiLiChoosePanel.h"
#include "panels/region/UIShiLiItem.h"
#include "panels/region/UIShiLiLastRankPanel.h"
#include "panels/region/UIShiLiPanel.h"
#include "panels/region/UIShiLiRankRewardPanel.h"
#include "panels/region/UIShiLiTwiceTipPanel.h"

// The abstract RegionListPanel is listed too, since the fields shared by its derived lists are
// reflected on the base itself.
void RegisterRegionPanels() {
  engine::RegisterComponents<ShiLiRankBtn, UIShiLiChoosePanel, UIShiLiChooseItem, UIShiLiTwiceTipPanel, UIShiLiItem,
                             RegionListPanel, UIShiLiPanel, UIShiLiLastRankPanel, UIShiLiRankRewardPanel,
                             UIShiLiRankRewardItem>();
}
