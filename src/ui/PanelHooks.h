#pragma once
// Calls of the interface layer (developer tools) into the feature panels above it. The panels
// layer installs its answers from its registration function; until then the defaults act as
// if that panel were not on screen: they do nothing.
#include "engine/core/Hook.h"

struct PanelHooks {
  // UIMissionMgr.FillMission() on the main screen's mission bar (after a skipped mission).
  static inline engine::Hook<void()> FillMission{[] {}};

  // Every hook back to its default.
  static void Reset() { FillMission.Reset(); }
};
