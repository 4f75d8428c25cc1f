/*
 * Joins the names in their given order, looking up the separator only for two or more, and puts
 * the result into placeholder 0 of the text.
 */
#include "panels/offline/AdditiveLine.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"

std::string AdditiveLine(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string joined = names.front();
  if (names.size() > 1) {
    const std::string separator = HelperMgr::GetLang1("dunhao");
    for (size_t i = 1; i < names.size(); ++i) joined += separator + names[i];
  }
  std::string text = HelperMgr::GetLang1("additive_desc");
  GlobalFunc::FillBuilder(text, 0, joined);
  return text;
}
