// The table registry's answers to the core layer: the table load of the platform start, the
// text lookups of the time tools, and whether an item is a currency.
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/CoreHooks.h"

namespace {
[[maybe_unused]] const bool kInstalled = [] {
  CoreHooks::LoadConfigTables = [](const std::function<void()>& finish) { HelperMgr::Instance().ConfigHelper(finish); };
  CoreHooks::GetAutoLang = [](const std::string& key) { return HelperMgr::GetAutoLang(key); };
  CoreHooks::GetLang1 = [](const std::string& key) { return HelperMgr::GetLang1(key); };
  CoreHooks::IsCurrencyType = [](int itemId) {
    return HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) == EBagItemType::Currency;
  };
  return true;
}();
}  // namespace
