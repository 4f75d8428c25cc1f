/*
 * Answers a help text by id: the row's say column is passed through HelperMgr::GetAutoLang.
 */
#include "config/SystemHelpAllHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/system_help_all_cf.json";
}

std::string SystemHelpAllHelper::GetJsonPath() const { return kKey; }

std::string SystemHelpAllHelper::GetText(int id) const {
  return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).say);
}
