/*
 * Turns an attribute id into its display name: the name in the table row goes through
 * HelperMgr::GetAutoLang, while id 0 gives an empty text without a lookup.
 */
#include "config/AttributeHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/attribute_cf.json";
}

std::string AttributeHelper::GetJsonPath() const { return kKey; }

std::string AttributeHelper::GetName(int id) const {
  if (id == 0) return "";
  return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).name);
}

std::string AttributeHelper::GetName(EAttribute attribute) const { return GetName(static_cast<int>(attribute)); }
