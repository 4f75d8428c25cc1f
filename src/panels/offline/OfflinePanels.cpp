/*
 * Registers the six component classes of the offline reward, sign-in and lucky silver panels with
 * the engine in one call; it opens none of them.
 */
#include "panels/offline/OfflinePanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/luckysilver/UIAdsRewardFanBeiPanel.h"
#include "panels/luckysilver/UIBaFangPanel.h"
#include "panels/offline/UIOfflineRewardBtn.h"
#include "panels/offline/UIOfflineRewardPanel.h"
#include "panels/signin/UIQiriItem.h"
#include "panels/signin/UIQiriqiandaoPanel.h"

void RegisterOfflinePanels() {
  engine::RegisterComponents<UIOfflineRewardBtn, UIOfflineRewardPanel, UIQiriItem, UIQiriqiandaoPanel, UIBaFangPanel,
                             UIAdsRewardFanBeiPanel>();
}
