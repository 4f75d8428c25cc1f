/*
 * Text helpers for the tower's panels; Lang1With fills its own copy of the looked-up text, passing
 * 0 as the placeholder index.
 */
#include "panels/tower/TowerAccess.h"

#include "core/GlobalFunc.h"

namespace tower {

std::string Lang1With(const std::string& key, const std::string& arg0) {
  std::string text = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(text, 0, arg0);
  return text;
}

std::string ColouredName(int itemId) { return Items().GetColorName(itemId, true); }

}  // namespace tower
