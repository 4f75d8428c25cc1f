#pragma once
// Calls of the core into the layers above it that CoreHooks does not carry: the inline-icon
// registry, the currency table's names, the performance setting, the module registry, the
// feature-unlock module, the tutorial guide and the developer tools.
// Each layer installs its answers from its registration function; until then the defaults
// here answer, which let the game start without those layers.
#include <cstdint>
#include <string>

#include "engine/core/Hook.h"

namespace engine {
class GameObject;
}

struct GameHooks {
  // FontIconManager.Init: reads the device language for inline icons.
  static inline engine::Hook<void()> InitFontIcons{[] {}};

  // CurrencyHelper.GetName(id), and GetColorName(id) with white shown as white; the id as
  // text until the table registry answers.
  static inline engine::Hook<std::string(int)> GetCurrencyName{[](int id) { return std::to_string(id); }};
  static inline engine::Hook<std::string(int)> GetCurrencyColorName{[](int id) { return std::to_string(id); }};

  // The attribute totals of the data modules (GlobalFunc.GetAttributeValue): 0 for every
  // attribute until the modules answer.
  static inline engine::Hook<int64_t(int attribute)> GetAttributeValue{[](int) -> int64_t { return 0; }};
  // AttributeHelper.GetName(attribute): the attribute's display name; the number as text
  // until the table registry answers.
  static inline engine::Hook<std::string(int attribute)> GetAttributeName{[](int a) { return std::to_string(a); }};

  // Setup.GetXingneng(): the performance setting (0 for every player so far).
  static inline engine::Hook<int()> GetXingneng{[] { return 0; }};

  // PlayerData.Instance().CtorLastCheck(): the first use builds the module registry.
  static inline engine::Hook<void()> PlayerDataCtorLastCheck{[] {}};
  // Whether the module registry has been built. Until the registry installs its own answer,
  // the registry counts as built once start-up has asked for it.
  static inline bool registryRequested = false;
  static inline engine::Hook<bool()> IsPlayerDataCreated{[] { return GameHooks::registryRequested; }};

  // SystemOpen.CheckAllSystemOpen(): queues the pop-ups of every feature that became open.
  static inline engine::Hook<void()> CheckAllSystemOpen{[] {}};

  // GuidMgr.Instance().Init(): the tutorial guide picks up the saved tutorial step.
  static inline engine::Hook<void()> GuidMgrInit{[] {}};

  // The developer tools: loaded under the interface root, named "GM". The default loads the
  // developer-tools template of the template folder.
  static engine::Hook<void(engine::GameObject* canvas)> LoadDeveloperTools;

  // Runs the registry step of start-up through the hook and notes that it ran.
  static void CallPlayerDataCtorLastCheck() {
    registryRequested = true;
    PlayerDataCtorLastCheck();
  }

  // Every hook back to its default, and start-up not yet asked for the registry.
  static void Reset() {
    InitFontIcons.Reset();
    GetCurrencyName.Reset();
    GetCurrencyColorName.Reset();
    GetAttributeValue.Reset();
    GetAttributeName.Reset();
    GetXingneng.Reset();
    PlayerDataCtorLastCheck.Reset();
    registryRequested = false;
    IsPlayerDataCreated.Reset();
    CheckAllSystemOpen.Reset();
    GuidMgrInit.Reset();
    LoadDeveloperTools.Reset();
  }
};
