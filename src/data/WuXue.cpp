#include "data/WuXue.h"

#include <algorithm>

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"

std::string WuXue::InitData() {
  _Data = WuXueData{};
  canUpgradeList.clear();
  dic.clear();
  dicOrder.clear();
  TapGroupIndex = 0;
  return data_record::Write(_Data);
}

void WuXue::AfterLoad() { RebuildDic(); }

void WuXue::RebuildDic() {
  dic.clear();
  dicOrder.clear();
  // A later list wins for a repeated id.
  for (const auto* list : {&_Data.jian, &_Data.qiang, &_Data.dao, &_Data.qingGong, &_Data.neiGong})
    for (const auto& rec : *list) {
      if (!rec) continue;
      if (!dic.count(rec->id)) dicOrder.push_back(rec->id);
      dic[rec->id] = rec;
    }
}

std::shared_ptr<WuXueItemData> WuXue::GetWuXue(int32_t id) const {
  auto it = dic.find(id);
  return it == dic.end() ? nullptr : it->second;
}

int32_t WuXue::GetWuXueLevel(int32_t id) const {
  auto rec = GetWuXue(id);
  return rec ? rec->lv : 0;
}

WuXueData::List& WuXue::GetWuXueList(EWuXueType type, bool isNeedSort) {
  WuXueData::List* list = &_Data.jian;
  int32_t pinned = 0;
  switch (type) {
    case EWuXueType::Qiang: list = &_Data.qiang; break;
    case EWuXueType::Dao: list = &_Data.dao; break;
    case EWuXueType::QingGong: list = &_Data.qingGong; break;
    case EWuXueType::NeiGong: list = &_Data.neiGong; break;
    default: break;
  }
  if (!isNeedSort) return *list;
  switch (type) {
    case EWuXueType::Jian:
    case EWuXueType::Qiang:
    case EWuXueType::Dao: pinned = GetSafeQiYongWeaponWuXue(); break;
    case EWuXueType::QingGong: pinned = _Data.equipQingGongWuXueId; break;
    case EWuXueType::NeiGong: pinned = _Data.equipNeiGongWuXueId; break;
    default: break;
  }
  std::stable_sort(list->begin(), list->end(), [pinned](const auto& a, const auto& b) {
    bool pa = a && a->id == pinned, pb = b && b->id == pinned;
    if (pa != pb) return pa;
    int32_t ia = a ? a->id : 0, ib = b ? b->id : 0;
    return ia < ib;
  });
  return *list;
}

std::vector<std::shared_ptr<WuXueItemData>> WuXue::GetAllWuXue() const {
  std::vector<std::shared_ptr<WuXueItemData>> out;
  out.reserve(dicOrder.size());
  for (int32_t id : dicOrder) out.push_back(dic.at(id));
  return out;
}

int32_t WuXue::GetSafeQiYongWeaponWuXue() {
  if (_Data.equipWeaponWuXueId == 0) _Data.equipWeaponWuXueId = HelperMgr::Get<CanshuHelper>().GetDefaultWuXueId();
  return _Data.equipWeaponWuXueId;
}

bool WuXue::ContainRedWuXue(int32_t id) const {
  return std::find(_Data.learnRedWuXue.begin(), _Data.learnRedWuXue.end(), id) != _Data.learnRedWuXue.end();
}
