#include "config/ConfigLayer.h"

#include "config/ConfigHooks.h"
#include "config/CurrencyHelper.h"
#include "config/FontIconManager.h"
#include "config/HelperMgr.h"
#include "config/LangConfigSetStr.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
void ResetConfigLayer() {
  ConfigHooks::Reset();
  HelperMgr::ResetInstance();
}
}  // namespace

void RegisterConfigLayer() {
  engine::Layers::Add({"config", &RegisterConfigLayer, &ResetConfigLayer, nullptr});

  engine::RegisterComponents<LangConfigSetStr>();

  // The table registry's answers to the core: the table load of the platform start, the text
  // lookups of the time tools and the toasts, the currency table's names and kinds, and the
  // inline-icon registry that the boot scene initialises.
  CoreHooks::LoadConfigTables.Install(
      [](const std::function<void()>& finish) { HelperMgr::Instance().ConfigHelper(finish); });
  CoreHooks::GetAutoLang.Install([](const std::string& key) { return HelperMgr::GetAutoLang(key); });
  CoreHooks::GetLang1.Install([](const std::string& key) { return HelperMgr::GetLang1(key); });
  CoreHooks::IsCurrencyType.Install(
      [](int itemId) { return HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) == EBagItemType::Currency; });
  GameHooks::GetCurrencyName.Install([](int itemId) { return HelperMgr::Get<CurrencyHelper>().GetName(itemId); });
  // The gain toast shows a white item in white, not in the black of white-quality labels.
  GameHooks::GetCurrencyColorName.Install(
      [](int itemId) { return HelperMgr::Get<CurrencyHelper>().GetColorName(itemId, true); });
  GameHooks::InitFontIcons.Install([] { FontIconManager::instance().Init(); });
}
