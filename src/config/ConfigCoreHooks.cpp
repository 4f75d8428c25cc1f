// The table registry's answers to the core layer: the table load of the platform start, the
// text lookups of the time tools and the toasts, the currency table's names and kinds, and the
// inline-icon registry that the boot scene initialises. Every hook the tables layer installs
// in the core is set here, in one place.
#include "config/CurrencyHelper.h"
#include "config/FontIconManager.h"
#include "config/HelperMgr.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"

namespace {
[[maybe_unused]] const bool kInstalled = [] {
  CoreHooks::LoadConfigTables = [](const std::function<void()>& finish) { HelperMgr::Instance().ConfigHelper(finish); };
  CoreHooks::GetAutoLang = [](const std::string& key) { return HelperMgr::GetAutoLang(key); };
  CoreHooks::GetLang1 = [](const std::string& key) { return HelperMgr::GetLang1(key); };
  CoreHooks::IsCurrencyType = [](int itemId) {
    return HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) == EBagItemType::Currency;
  };
  GameHooks::GetCurrencyName = [](int itemId) { return HelperMgr::Get<CurrencyHelper>().GetName(itemId); };
  // The gain toast shows a white item in white, not in the black of white-quality labels.
  GameHooks::GetCurrencyColorName = [](int itemId) { return HelperMgr::Get<CurrencyHelper>().GetColorName(itemId, true); };
  GameHooks::InitFontIcons = [] { FontIconManager::instance().Init(); };
  return true;
}();
}  // namespace
