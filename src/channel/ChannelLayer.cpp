#include "channel/ChannelLayer.h"

#include <stdexcept>

#include "channel/APKShimingTipsPanel.h"
#include "channel/APKUpdatePanel.h"
#include "channel/APKYinsizhengcePanel.h"
#include "channel/AppLifecycleListener.h"
#include "channel/PanelCloser.h"
#include "channel/PlatformPanels.h"
#include "channel/DeviceIdentity.h"

#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "core/PlatformMgr.h"
#include "data/DataHooks.h"
#include "engine/host/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// The platform layer the settings ask for: this channel's, or the interface's offline
// defaults (platform.layer "offline", for tests and automation that rely on them).
std::unique_ptr<SDKBass> MakePlatformLayer() {
  const engine::Settings& settings = engine::Settings::Current();
  if (corvane::ChannelTable::PlatformLayer(settings) == "offline") return std::make_unique<SDKBass>();
  return std::make_unique<corvane::Chuanshanjia>();
}

// A channel table that does not fit its form refuses the start, as a bad save key does.
void StartChannel(engine::Runtime& rt) {
  corvane::ChannelTable::CheckSettings(rt.settings());
  if (auto why = corvane::APKUpdatePanel::CheckSettings(rt.settings())) throw std::runtime_error(*why);
}

void ResetChannelLayer() {
  corvane::Chuanshanjia::ClearChannelColumns();
  corvane::Chuanshanjia::ClearAdvertState();
  corvane::PersistentUUID::uuidCache.clear();
  corvane::ResetPlatformPanels();
}

}  // namespace

void RegisterChannelLayer() {
  engine::Layers::Add({"channel", &RegisterChannelLayer, &ResetChannelLayer, &StartChannel});
  engine::RegisterComponents<corvane::AppLifecycleListener, corvane::OAIDHelper, corvane::APKYinsizhengcePanel,
                             corvane::APKShimingTipsPanel, corvane::PanelCloser, corvane::APKUpdatePanel>();
  corvane::RegisterPlatformPanels();

  // A platform chosen already (a test's fake, a facade in use) is kept.
  if (!PlatformMgr::HasPlatformFactory() && !PlatformMgr::HasInstance()) PlatformMgr::SetPlatformFactory(MakePlatformLayer);

  // A scripted game clock moves the server clock with it.
  DataHooks::ServerClockSet.Install([](int64_t unixSeconds) {
    if (!PlatformMgr::HasInstance()) return;
    if (auto* layer = dynamic_cast<corvane::Chuanshanjia*>(PlatformMgr::Instance()._CurSDKBass.get())) {
      layer->bi_time = unixSeconds;
      layer->timeAddStep = 0;
    }
  });
}
