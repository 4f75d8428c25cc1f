/*
 * Registers the three invitation components in one call, so the engine's type registry knows them.
 */
#include "panels/invite/InvitePanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/invite/UIYaoQingRewardMgr.h"
#include "panels/invite/UIYaoQingRewardPanel.h"
#include "panels/invite/UIYaoqingAddin.h"

void RegisterInvitePanels() { engine::RegisterComponents<UIYaoQingRewardMgr, UIYaoQingRewardPanel, UIYaoqingAddin>(); }
