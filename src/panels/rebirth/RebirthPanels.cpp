/*
 * Registers the component types of this group in one call; a new component of these panels must be
 * added to the list to be registered here.
 */
#include "panels/rebirth/RebirthPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/rebirth/UIRestartRewardPanel.h"
#include "panels/rebirth/UIRestartTipPanel.h"
#include "panels/rebirth/UIShenQiDetailPanel.h"
#include "panels/rebirth/UIZhenWuDianPanel.h"
#include "panels/rebirth/UIZhenWuDian_FengYunPanel.h"
#include "panels/rebirth/UIZhenWuDian_MiZangPanel.h"
#include "panels/rebirth/ZhenWuDianBtn.h"

void RegisterRebirthPanels() {
  // UIZhenWuShenQiItem, UIBuyShenQiPanel and UIFirstBuyShenQiPanel have no include under their own
  // names; the other panels' headers bring them in.
  engine::RegisterComponents<ZhenWuDianBtn, UIZhenWuDianPanel, UIZhenWuDian_FengYunPanel, UIZhenWuDian_MiZangPanel,
                             UIZhenWuShenQiItem, UIShenQiDetailPanel, UIBuyShenQiPanel, UIFirstBuyShenQiPanel,
                             UIRestartTipPanel, UIRestartRewardPanel>();
}
