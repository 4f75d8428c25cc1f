/*
 * Creates the one registry on first use and sets its icon language from the device's. Until Init
 * runs, the language stays ZH_CN.
 */
#include "config/FontIconManager.h"

#include <memory>

#include "engine/platform/Device.h"

namespace {
std::unique_ptr<FontIconManager> s_instance;
}

FontIconManager& FontIconManager::instance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!s_instance) s_instance.reset(new FontIconManager());
  return *s_instance;
}

void FontIconManager::Init() {
  std::string system = engine::Device::Language();
  // Names must match exactly; anything else ends as ZH_CN.
  if (system == "English") language = FontIconType::English;
  else if (system == "ChineseTraditional") language = FontIconType::ZH_TW;
  else language = FontIconType::ZH_CN;
}
