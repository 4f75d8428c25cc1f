#include "data/TeQuan.h"

#include <algorithm>
#include <charconv>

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

int32_t TeQuan::GetCanRewardMaxLv() const {
  const int32_t lv = _Data.teQuanLv;
  if (static_cast<int64_t>(_Data.alreadyGetTeQuanList.size()) >= lv || lv <= 0) return lv;
  for (int32_t l = lv; l >= 1; --l)
    if (!IsAlreadyGetPackage(l)) return l;
  return lv;
}

bool TeQuan::CheckRed(const std::string& type) {
  if (type.empty()) return static_cast<int64_t>(_Data.alreadyGetTeQuanList.size()) < _Data.teQuanLv;
  int32_t lv = 0;
  auto r = std::from_chars(type.data(), type.data() + type.size(), lv);
  // A text that names no level has no package to show a dot for.
  if (r.ec != std::errc() || r.ptr != type.data() + type.size()) return false;
  return !IsAlreadyGetPackage(lv);
}
