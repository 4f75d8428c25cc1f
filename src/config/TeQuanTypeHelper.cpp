/*
 * Looks up the value type and the translated description of a privilege kind by using the enum's
 * number as the row id. The te_quan_type column is not compared, so the rows must stay in enum
 * order.
 */
#include "config/TeQuanTypeHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/te_quan_type_cf.json";
}

std::string TeQuanTypeHelper::GetJsonPath() const { return kKey; }

EValueType TeQuanTypeHelper::GetValueType(ETeQuanType type) const {
  return RowById(config.root, static_cast<int>(type), kKey).arg_type;
}

std::string TeQuanTypeHelper::GetDesc(ETeQuanType type) const {
  return HelperMgr::GetAutoLang(RowById(config.root, static_cast<int>(type), kKey).desc);
}
