/*
 * Looks regions up in two directions: by id straight from the row position, and by raw name
 * through the index that BuildIndexes fills.
 */
#include "config/DiQuHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/diqu_cf.json";
}

std::string DiQuHelper::GetJsonPath() const { return kKey; }

void DiQuHelper::BuildIndexes() {
  dic.clear();
  BuildKeyedIndex(dic, config.root, &DiQuConfig::name);
}

int DiQuHelper::GetLen() const { return static_cast<int>(config.root.size()); }
std::string DiQuHelper::GetNameById(int id) const { return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).name); }
std::string DiQuHelper::GetNickById(int id) const { return HelperMgr::GetAutoLang(RowById(config.root, id, kKey).nick); }

// An unknown name yields a null row, which becomes 0 here. The match is on the raw name, not on
// the text GetNameById returns.
int DiQuHelper::GetIdByProvince(const std::string& province) const {
  const DiQuConfig* r = FindRowByKey(config.root, dic, province);
  return r ? r->id : 0;
}
