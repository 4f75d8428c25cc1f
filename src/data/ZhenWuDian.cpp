#include "data/ZhenWuDian.h"

#include <algorithm>

#include "config/HelperMgr.h"
#include "config/ShenQiHelper.h"
#include "engine/platform/Log.h"

namespace {
const ShenQiHelper& Artifacts() { return HelperMgr::Get<ShenQiHelper>(); }
}  // namespace

void ZhenWuDian::DispatchShenQi() {
  shenqiDic.clear();
  const ShenQiHelper& table = Artifacts();
  for (int32_t id : _Data.shenQiList) {
    // An artifact the table no longer holds stays owned but has no effect.
    if (!table.idDic.count(id)) {
      engine::Log::Warningf("Artifact {} of the rebirth hall is not in the artifact table; it has no effect", id);
      continue;
    }
    IndexSlot(id, table.GetEffectType1ById(id));
    IndexSlot(id, table.GetEffectType2ById(id));
  }
}

void ZhenWuDian::IndexSlot(int32_t id, EShenQiEffectType type) {
  if (type == EShenQiEffectType::None) return;
  auto& list = shenqiDic[type];
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

bool ZhenWuDian::ContainShenQi(int32_t id) const {
  return std::find(_Data.shenQiList.begin(), _Data.shenQiList.end(), id) != _Data.shenQiList.end();
}

bool ZhenWuDian::ContainEffectTypeShenQi(EShenQiEffectType effectType) const {
  auto it = shenqiDic.find(effectType);
  return it != shenqiDic.end() && !it->second.empty();
}

int32_t ZhenWuDian::GetShenQiEffectValueInt(EShenQiEffectType effectType) const {
  if (!ContainEffectTypeShenQi(effectType)) return 0;
  const ShenQiHelper& table = Artifacts();
  int32_t sum = 0;
  for (int32_t id : shenqiDic.at(effectType)) {
    if (table.GetEffectType1ById(id) == effectType) sum += table.GetEffectValue1ById(id);
    if (table.GetEffectType2ById(id) == effectType) sum += table.GetEffectValue2ById(id);
  }
  return sum;
}

float ZhenWuDian::GetShenQiEffectValueRatio(EShenQiEffectType effectType) const {
  return static_cast<float>(GetShenQiEffectValueInt(effectType)) * 0.01f;
}

float ZhenWuDian::GetShenQiAttributeAdd(EAttribute attribute) const {
  if (!ContainEffectTypeShenQi(EShenQiEffectType::AttributeAdd)) return 0;
  const ShenQiHelper& table = Artifacts();
  int32_t sum = 0;
  EValueType valueType = EValueType::FixedValue;
  for (int32_t id : shenqiDic.at(EShenQiEffectType::AttributeAdd)) {
    if (table.GetAddAttr1ById(id) == attribute && table.GetEffectType1ById(id) == EShenQiEffectType::AttributeAdd) {
      sum += table.GetEffectValue1ById(id);
      valueType = table.GetEffectValueType1ById(id);
    }
    if (table.GetAddAttr2ById(id) == attribute && table.GetEffectType2ById(id) == EShenQiEffectType::AttributeAdd) {
      sum += table.GetEffectValue2ById(id);
      valueType = table.GetEffectValueType2ById(id);
    }
  }
  if (valueType == EValueType::Ratio) return static_cast<float>(sum) * 0.01f;
  return static_cast<float>(sum);
}
