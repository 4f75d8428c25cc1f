/*
 * Registers the platform panels and their buttons as components, and resets the state they keep
 * between uses.
 */
#include "channel/PlatformPanels.h"

#include "channel/GonggaoManager.h"
#include "channel/UIBuchangAwardPanel.h"
#include "channel/UICebianlanPanel.h"
#include "channel/UIGamgClubPannel.h"
#include "channel/UIGonggaoPannel.h"
#include "channel/UITianjiazhuomianPanel.h"
#include "engine/reflect/TypeRegistry.h"

namespace corvane {

void RegisterPlatformPanels() {
  engine::RegisterComponents<UIBuchangAwardPanel, UICebianlanPanel, UICebianlanBtn, UITianjiazhuomianPanel,
                             UITianjiazhuomianBtn, UIGamgClubPannel, UIGameClubBtn, UIGonggaoPannel, UIGonggaoRedShow,
                             UIDingyueUpdatePanel, UIDingyueShouquanPanel>();
}

// Drops only the announcement manager; the component registrations stay, and the next Instance
// call creates a new manager.
void ResetPlatformPanels() { GonggaoManager::ResetInstance(); }

}  // namespace corvane
