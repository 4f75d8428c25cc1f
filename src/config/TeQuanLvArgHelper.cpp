/*
 * Groups the privilege rows by level, so that a caller takes a level's row positions from
 * GetTeQuanList and hands them one by one to the two ByIndex getters. The positions hold until the
 * table is rebuilt.
 */
#include "config/TeQuanLvArgHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/te_quan_lv_arg_cf.json";
}

std::string TeQuanLvArgHelper::GetJsonPath() const { return kKey; }

void TeQuanLvArgHelper::BuildIndexes() {
  dic.clear();
  BuildGroupedIndex(dic, config.root, &TeQuanLvArgConfig::lv);
}

const std::vector<int>* TeQuanLvArgHelper::GetTeQuanList(int lv) const { return FindGroup(dic, lv); }

ETeQuanType TeQuanLvArgHelper::GetTeQuanTypeByIndex(int index) const {
  return RowByIndex(config.root, index, kKey).te_quan_type;
}

int TeQuanLvArgHelper::GetTeQuanArgByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(config.root.size())) return 0;
  return config.root[static_cast<size_t>(index)].arg;
}
