#include "data/TeQuan.h"

#include <algorithm>

#include "config/HelperMgr.h"
#include "config/TeQuanLvArgHelper.h"
#include "config/TeQuanTypeHelper.h"

std::string TeQuan::InitData() {
  _Data = TeQuanData{};
  RebuildTeQuan();
  return data_record::Write(_Data);
}

void TeQuan::RebuildTeQuan() {
  haveTeQuan.clear();
  const TeQuanLvArgHelper& args = HelperMgr::Get<TeQuanLvArgHelper>();
  if (const std::vector<int>* rows = args.GetTeQuanList(_Data.teQuanLv))
    for (int index : *rows) haveTeQuan[args.GetTeQuanTypeByIndex(index)] = args.GetTeQuanArgByIndex(index);
}

bool TeQuan::IsAlreadyGetPackage(int32_t lv) const {
  const auto& list = _Data.alreadyGetTeQuanList;
  return std::find(list.begin(), list.end(), lv) != list.end();
}

float TeQuan::GetTeQuanAdd(ETeQuanType type) const {
  auto it = haveTeQuan.find(type);
  if (it == haveTeQuan.end()) return 0;
  if (HelperMgr::Get<TeQuanTypeHelper>().GetValueType(type) == EValueType::FixedValue)
    return static_cast<float>(it->second);
  return static_cast<float>(it->second) * 0.01f;
}
