/*
 * Answers questions about artifacts by turning a shenqi_id into a row through idDic and returning
 * one field of that row. BuildIndexes must have run on the loaded table before any lookup by id,
 * while GetLen and GetIdByIndex work on row positions alone. Names and descriptions pass through
 * HelperMgr::GetAutoLang; the icon path and the numbers are returned as stored.
 */
#include "config/ShenQiHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/shenqi_cf.json";
}

std::string ShenQiHelper::GetJsonPath() const { return kKey; }

void ShenQiHelper::BuildIndexes() {
  // Cleared first so that a rebuild leaves no ids pointing at positions of an earlier table.
  idDic.clear();
  BuildKeyedIndex(idDic, config.root, &ShenQiConfig::shenqi_id);
}

// The getters by id all go through here, so a missing id is handled in one place.
const ShenQiConfig& ShenQiHelper::Row(int id) const { return RowByKey(config.root, idDic, id, kKey); }

int ShenQiHelper::GetPriceById(int id) const { return Row(id).price; }
std::string ShenQiHelper::GetNameById(int id) const { return HelperMgr::GetAutoLang(Row(id).name); }
std::string ShenQiHelper::GetEffectDesc_ById(int id) const { return HelperMgr::GetAutoLang(Row(id).effect_desc); }
std::string ShenQiHelper::GetDesc_ById(int id) const { return HelperMgr::GetAutoLang(Row(id).desc); }
std::string ShenQiHelper::GetIcon(int id) const { return Row(id).icon_path; }
EShenQiEffectType ShenQiHelper::GetEffectType1ById(int id) const { return Row(id).effect_type1; }
EShenQiEffectType ShenQiHelper::GetEffectType2ById(int id) const { return Row(id).effect_type2; }
EAttribute ShenQiHelper::GetAddAttr1ById(int id) const { return Row(id).add_attr1; }
EAttribute ShenQiHelper::GetAddAttr2ById(int id) const { return Row(id).add_attr2; }
EValueType ShenQiHelper::GetEffectValueType1ById(int id) const { return Row(id).effect_value_type1; }
EValueType ShenQiHelper::GetEffectValueType2ById(int id) const { return Row(id).effect_value_type2; }
int ShenQiHelper::GetEffectValue1ById(int id) const { return Row(id).effect_value1; }
int ShenQiHelper::GetEffectValue2ById(int id) const { return Row(id).effect_value2; }
int ShenQiHelper::GetLen() const { return static_cast<int>(config.root.size()); }
// Takes a row position from 0 to GetLen() - 1; the result can be passed to the getters by id.
int ShenQiHelper::GetIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).shenqi_id; }
