#pragma once
// Calls from the core layer into the layers above it (table registry, module registry,
// settings module, shared widgets). Each layer installs its hooks at start-up; until then the
// harmless defaults set here hold. An emptied hook is skipped.
#include <functional>
#include <string>

struct CoreHooks {
  // Table registry: loads every table synchronously, then calls `finish`.
  static inline std::function<void(const std::function<void()>& finish)> LoadConfigTables =
      [](const std::function<void()>& finish) {
        if (finish) finish();
      };
  // Text lookups; a key without an entry shows as the key itself.
  static inline std::function<std::string(const std::string&)> GetAutoLang = [](const std::string& k) { return k; };
  static inline std::function<std::string(const std::string&)> GetLang1 = [](const std::string& k) { return k; };
  // The text of `key` through GetLang1; the key itself while that hook is emptied.
  static std::string Lang1(const std::string& key) { return GetLang1 ? GetLang1(key) : key; }

  // Settings module: music, sound and vibration switches (all on in a fresh game).
  static inline std::function<bool()> IsMuisc = [] { return true; };
  static inline std::function<bool()> IsSound = [] { return true; };
  static inline std::function<bool()> IsZhenping = [] { return true; };

  // Module registry.
  static inline std::function<void()> ClearPlayerData;        // reset every module's document
  static inline std::function<void()> AddOnlineTime;          // per-second updates of three modules
  static inline std::function<void()> RefreshLastOnlineTime;  // every 60 online seconds
  static inline std::function<void()> TimeSToCall;            // the game tick once a second

  // Panel manager: whether it holds any pop-up or backdrop.
  static inline std::function<bool()> IsWindowShow = [] { return false; };

  // Item table: whether a configuration id is a currency.
  static inline std::function<bool(int)> IsCurrencyType = [](int) { return false; };
};
