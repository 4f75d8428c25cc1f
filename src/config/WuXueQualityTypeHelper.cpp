/*
 * Looks up per-kind, per-quality settings of martial arts through a nested map of row positions.
 * The public getters differ in how strict they are: the attribute ones go through Required, the
 * rest through Optional. Both return a pointer into config.root or null, and each getter turns
 * null into its default. Attribute names take one more step, through AttributeHelper.
 */
#include "config/WuXueQualityTypeHelper.h"

#include "config/AttributeHelper.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/wu_xue_quality_type_cf.json";
}

std::string WuXueQualityTypeHelper::GetJsonPath() const { return kKey; }

void WuXueQualityTypeHelper::BuildIndexes() {
  dic.clear();
  // The inner map is created on the first row of a kind. If two rows share kind and quality, the
  // later one wins.
  for (size_t i = 0; i < config.root.size(); ++i) dic[config.root[i].type][config.root[i].quality] = static_cast<int>(i);
}

const WuXueQualityTypeConfig* WuXueQualityTypeHelper::Required(EWuXueType type, EQuality quality) const {
  auto kind = dic.find(type);
  // Only a missing kind is tolerated here; a missing quality is left to KeyedPosition, which gets
  // kKey to name the table.
  if (kind == dic.end()) return nullptr;
  return &config.root[static_cast<size_t>(KeyedPosition(kind->second, quality, kKey))];
}

const WuXueQualityTypeConfig* WuXueQualityTypeHelper::Optional(EWuXueType type, EQuality quality) const {
  auto kind = dic.find(type);
  if (kind == dic.end()) return nullptr;
  // Uses find because the map is const and an absent quality is an ordinary answer here, not an
  // error.
  auto it = kind->second.find(quality);
  return it == kind->second.end() ? nullptr : &config.root[static_cast<size_t>(it->second)];
}

// The member pointer picks which of the three attribute columns to read, so the three name getters
// share one null check.
std::string WuXueQualityTypeHelper::AttributeName(const WuXueQualityTypeConfig* row,
                                                  int WuXueQualityTypeConfig::*column) const {
  if (!row) return "";
  // An id of 0 is passed on as well; CheckAttribute2Valid and CheckAttribute3Valid tell beforehand
  // whether those slots are filled.
  return HelperMgr::Get<AttributeHelper>().GetName(row->*column);
}

int WuXueQualityTypeHelper::GetAttribute1Id(EWuXueType type, EQuality quality) const {
  auto r = Required(type, quality);
  return r ? r->attr1_id : 0;
}
int WuXueQualityTypeHelper::GetAttribute2Id(EWuXueType type, EQuality quality) const {
  auto r = Required(type, quality);
  return r ? r->attr2_id : 0;
}
int WuXueQualityTypeHelper::GetAttribute3Id(EWuXueType type, EQuality quality) const {
  auto r = Required(type, quality);
  return r ? r->attr3_id : 0;
}
bool WuXueQualityTypeHelper::CheckAttribute2Valid(EWuXueType type, EQuality quality) const {
  auto r = Required(type, quality);
  // False both for a kind without rows and for a row whose slot holds 0 or less.
  return r && r->attr2_id > 0;
}
bool WuXueQualityTypeHelper::CheckAttribute3Valid(EWuXueType type, EQuality quality) const {
  auto r = Required(type, quality);
  return r && r->attr3_id > 0;
}
std::string WuXueQualityTypeHelper::GetAttribute1Name(EWuXueType type, EQuality quality) const {
  return AttributeName(Required(type, quality), &WuXueQualityTypeConfig::attr1_id);
}
std::string WuXueQualityTypeHelper::GetAttribute2Name(EWuXueType type, EQuality quality) const {
  return AttributeName(Required(type, quality), &WuXueQualityTypeConfig::attr2_id);
}
std::string WuXueQualityTypeHelper::GetAttribute3Name(EWuXueType type, EQuality quality) const {
  return AttributeName(Required(type, quality), &WuXueQualityTypeConfig::attr3_id);
}
int WuXueQualityTypeHelper::GetQualityArg(EWuXueType type, EQuality quality) const {
  auto r = Optional(type, quality);
  return r ? r->quality_arg : 0;
}
int WuXueQualityTypeHelper::GetUpgradeTwoLvResume(EWuXueType type, EQuality quality) const {
  auto r = Optional(type, quality);
  return r ? r->lv2_resume : 0;
}
int WuXueQualityTypeHelper::GetUpgradeThreeLvResume(EWuXueType type, EQuality quality) const {
  auto r = Optional(type, quality);
  return r ? r->lv3_resume : 0;
}
int WuXueQualityTypeHelper::GetGenJiNeedLv(EWuXueType type, EQuality quality) const {
  auto r = Optional(type, quality);
  return r ? r->need_genji_lv : 0;
}
