/*
 * Registers the five exchange components with the engine's type registry in a single call, which
 * must come before anything looks them up there. A new component of these shops has to join the
 * list.
 */
#include "panels/exchange/ExchangePanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/exchange/UICangJingGeItem.h"
#include "panels/exchange/UIDuiJueYanWuItem.h"
#include "panels/exchange/UIDuiJue_YanWuPanel.h"
#include "panels/exchange/UIYanWuItemDetailPanel.h"
#include "panels/exchange/UIZJShiLian_CangJingGePanel.h"

void RegisterExchangePanels() {
  engine::RegisterComponents<UIDuiJue_YanWuPanel, UIDuiJueYanWuItem, UIYanWuItemDetailPanel, UIZJShiLian_CangJingGePanel,
                             UICangJingGeItem>();
}

// The shops install no hook: nothing to take back.
void ResetExchangePanels() {}
