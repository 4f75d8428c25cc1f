/*
 * Finds the recipe a material belongs to, tests whether the player can make it and takes the
 * materials. Lookups go through matDic, which maps each of a row's three slots to that row; what
 * the player holds is asked of ConfigHooks at each call. Some queries accept an id without a
 * recipe, while those using Recipe require one.
 */
#include "config/ItemCombineHelper.h"

#include "config/ConfigHooks.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/item_combine_cf.json";
}

std::string ItemCombineHelper::GetJsonPath() const { return kKey; }

void ItemCombineHelper::BuildIndexes() {
  matDic.clear();
  // An empty slot indexes the value 0 like any other.
  for (size_t i = 0; i < config.root.size(); ++i) {
    const auto& r = config.root[i];
    // Assignment lets later rows overwrite earlier ones: a material used by rows 2 and 5 leads to
    // row 5.
    for (int mat : {r.mat1, r.mat2, r.mat3}) matDic[mat] = static_cast<int>(i);
  }
}

// The reference points into config.root, so it must not be kept across another Init.
const ItemCombineConfig& ItemCombineHelper::Recipe(int currId) const {
  return RowByKey(config.root, matDic, currId, kKey);
}

bool ItemCombineHelper::CheckIsMaterial(int currId) const { return matDic.count(currId) > 0; }

ItemCombineConfig ItemCombineHelper::GetConfig(int currId) const {
  const ItemCombineConfig* r = FindRowByKey(config.root, matDic, currId);
  return r ? *r : ItemCombineConfig{};
}

int ItemCombineHelper::GetCombineItem(int currId) const {
  const ItemCombineConfig* r = FindRowByKey(config.root, matDic, currId);
  return r ? r->combine_item : 0;
}

bool ItemCombineHelper::CheckIsShenQiUnlockMat(int id) const {
  const ItemCombineConfig* r = FindRowByKey(config.root, matDic, id);
  return r ? r->is_type5_shenqi_valid : false;
}

bool ItemCombineHelper::CheckMaterialEnough(int currId) const {
  const ItemCombineConfig& r = Recipe(currId);
  // A flagged recipe needs the matching effect as well, whatever the player holds.
  if (r.is_type5_shenqi_valid && !ConfigHooks::ContainShenQiEffect(EShenQiEffectType::AppointCombineMaterial))
    return false;
  // A slot of 0 is unused and skipped: slots 11, 12 and 0 ask for one piece each of 11 and 12.
  for (int mat : {r.mat1, r.mat2, r.mat3})
    if (mat > 0 && ConfigHooks::ItemValue(mat) < 1) return false;
  return true;
}

// Holdings are not checked here, so call CheckMaterialEnough first.
void ItemCombineHelper::ResumeCombineMaterial(int currId) const {
  const ItemCombineConfig r = Recipe(currId);  // a copy: taking items may call back into the tables
  for (int mat : {r.mat1, r.mat2, r.mat3})
    if (mat > 0) ConfigHooks::SubItemValue(mat, 1, true);
}

// Starts from the item ids the player's bag reports, not from the recipes. If 11 and 12 are both
// reported and lead to the same recipe, its materials are appended twice, so callers must expect
// repeats.
void ItemCombineHelper::SetCanCombineMaterials(std::vector<int>& result) const {
  for (int configId : ConfigHooks::ItemIdsWithType(EBagItemType::DianJi)) {
    const ItemCombineConfig* r = FindRowByKey(config.root, matDic, configId);
    if (!r || r->is_type5_shenqi_valid) continue;
    bool complete = true;
    for (int mat : {r->mat1, r->mat2, r->mat3})
      if (mat > 0 && ConfigHooks::ItemValue(mat) == 0) complete = false;
    if (!complete) continue;
    for (int mat : {r->mat1, r->mat2, r->mat3})
      if (mat > 0) result.push_back(mat);
  }
}
