/*
 * Finds a help type's id and title through dic, so BuildIndexes has to run first; until then each
 * lookup fails as a missing row.
 */
#include "config/SystemHelpAppointHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/system_help_appoint_cf.json";
}

std::string SystemHelpAppointHelper::GetJsonPath() const { return kKey; }

void SystemHelpAppointHelper::BuildIndexes() {
  // BuildKeyedIndex only assigns, so keys from earlier rows would otherwise survive a rebuild.
  dic.clear();
  BuildKeyedIndex(dic, config.root, &SystemHelpAppointItem::system);
}

int SystemHelpAppointHelper::GetHelpID(ESystemHelpType sysType) const {
  return RowByKey(config.root, dic, sysType, kKey).help_id;
}

// Shown as written: the title is not a text key.
std::string SystemHelpAppointHelper::GetTitle(ESystemHelpType sysType) const {
  return RowByKey(config.root, dic, sysType, kKey).title;
}
