/*
 * Serves notice texts by 1-based id and passes them through HelperMgr::GetAutoLang.
 */
#include "config/GonggaoHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/gonggao_cf.json";
}

std::string GonggaoHelper::GetJsonPath() const { return kKey; }

std::string GonggaoHelper::GetText(int id) const { return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).say); }
int GonggaoHelper::GetLen() const { return static_cast<int>(config.root.size()); }
// Ids start at 1, so the row count is also the last id: with 3 rows this asks for id 3.
std::string GonggaoHelper::GetLastText() const { return GetText(GetLen()); }
