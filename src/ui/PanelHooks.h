#pragma once
// Calls of the interface layer (developer tools) into the feature panels above it. The panels
// layer installs its answers from its registration function; until then the defaults act as
// if that panel were not on screen: they do nothing.
#include "engine/core/Hook.h"

namespace engine {
class GameObject;
}

struct PanelHooks {
  // UIMissionMgr.FillMission() on the main screen's mission bar (after a skipped mission).
  static inline engine::Hook<void()> FillMission{[] {}};

  // The martial-arts page on its object: the id of its selected art, 0 when none is selected
  // (or the page has no component to ask).
  static inline engine::Hook<int(engine::GameObject* page)> GetWuXuePanelSelected{[](engine::GameObject*) { return 0; }};
  // UIWuXuePanel.Refresh(isReset) on that page.
  static inline engine::Hook<void(engine::GameObject* page, bool isReset)> RefreshWuXuePanel{
      [](engine::GameObject*, bool) {}};

  // Every hook back to its default.
  static void Reset() {
    FillMission.Reset();
    GetWuXuePanelSelected.Reset();
    RefreshWuXuePanel.Reset();
  }
};
