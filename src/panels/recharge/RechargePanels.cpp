/*
 * Registers the recharge panels, groups, shop items and button with the engine in one call; a
 * further component joins this registration only when its type is added to the list.
 */
#include "panels/recharge/RechargePanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/recharge/UIChongZhiGroup.h"
#include "panels/recharge/UIChongZhiPanel.h"
#include "panels/recharge/UIChongZhiShopItem.h"
#include "panels/recharge/UIYuanBaoShopItem.h"
#include "panels/recharge/UIYuanBaoShopItemDetailPanel.h"
#include "panels/recharge/UIYuanbaoBtn.h"

void RegisterRechargePanels() {
  // UIYuanBaoGroup and UIPayTipsPanel have no include under their own names; their types come in
  // through the headers above.
  engine::RegisterComponents<UIChongZhiPanel, UIChongZhiGroup, UIYuanBaoGroup, UIChongZhiShopItem, UIYuanBaoShopItem,
                             UIYuanBaoShopItemDetailPanel, UIYuanbaoBtn, UIPayTipsPanel>();
}
