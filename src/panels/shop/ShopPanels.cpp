/*
 * Registers the shop page, its row components and its panels with the engine's type registry in
 * one call. UIShopYuGouItem has no include under its own name here, so one of the panel headers
 * brings it in.
 */
#include "panels/shop/ShopPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/shop/UIGuiBinPanel.h"
#include "panels/shop/UIShopItem.h"
#include "panels/shop/UIShopItemDetailPanel.h"
#include "panels/shop/UIShopPanel.h"
#include "panels/shop/UIShopUpgradePanel.h"
#include "panels/shop/UIShopYuGouDetailPanel.h"
#include "panels/shop/UIShopYuGouPanel.h"
#include "panels/shop/UIShopYuGouSuccessPanel.h"

void RegisterShopPanels() {
  engine::RegisterComponents<UIShopPanel, UIShopItem, UIShopItemDetailPanel, UIShopUpgradePanel, UIGuiBinPanel,
                             UIShopYuGouPanel, UIShopYuGouDetailPanel, UIShopYuGouItem, UIShopYuGouSuccessPanel>();
}
