#pragma once
// Calls from the core layer into the layers above it (table registry, module registry,
// settings module). Each higher layer installs its answers from its registration function;
// until then the defaults here answer, which let the core run (and be tested) on its own.
#include <functional>
#include <string>

#include "engine/core/Hook.h"

struct CoreHooks {
  // Table registry: loads every table synchronously, then calls `finish`.
  static inline engine::Hook<void(const std::function<void()>& finish)> LoadConfigTables{
      [](const std::function<void()>& finish) {
        if (finish) finish();
      }};
  // Text lookups; a key without an entry shows as the key itself.
  static inline engine::Hook<std::string(const std::string&)> GetAutoLang{[](const std::string& k) { return k; }};
  static inline engine::Hook<std::string(const std::string&)> GetLang1{[](const std::string& k) { return k; }};

  // Settings module: music, sound and vibration switches (all on in a fresh game).
  static inline engine::Hook<bool()> IsMuisc{[] { return true; }};
  static inline engine::Hook<bool()> IsSound{[] { return true; }};
  static inline engine::Hook<bool()> IsZhenping{[] { return true; }};

  // Module registry; nothing to do while it is not linked.
  static inline engine::Hook<void()> ClearPlayerData{[] {}};        // reset every module's document
  static inline engine::Hook<void()> AddOnlineTime{[] {}};          // per-second updates of three modules
  static inline engine::Hook<void()> RefreshLastOnlineTime{[] {}};  // every 60 online seconds
  static inline engine::Hook<void()> TimeSToCall{[] {}};            // the game tick once a second

  // Item table: whether a configuration id is a currency.
  static inline engine::Hook<bool(int)> IsCurrencyType{[](int) { return false; }};

  // Every hook back to its default.
  static void Reset() {
    LoadConfigTables.Reset();
    GetAutoLang.Reset();
    GetLang1.Reset();
    IsMuisc.Reset();
    IsSound.Reset();
    IsZhenping.Reset();
    ClearPlayerData.Reset();
    AddOnlineTime.Reset();
    RefreshLastOnlineTime.Reset();
    TimeSToCall.Reset();
    IsCurrencyType.Reset();
  }
};
