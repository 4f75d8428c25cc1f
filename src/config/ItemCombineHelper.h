#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct ItemCombineConfig {
  int id = 0;
  int mat1 = 0;
  int mat2 = 0;
  int mat3 = 0;
  int combine_item = 0;
  bool is_type5_shenqi_valid = false;
  CONFIG_FIELDS(ItemCombineConfig, id, mat1, mat2, mat3, combine_item, is_type5_shenqi_valid)
};

struct ItemCombineRoot {
  std::vector<ItemCombineConfig> root;
};

class ItemCombineHelper : public TableHelper<ItemCombineRoot> {
 public:
  std::string GetJsonPath() const override;

  // By material id (any of mat1..mat3, the last recipe of a material winning).
  bool CheckIsMaterial(int currId) const;
  // A copy of the recipe; a row of zeros when the id is no material.
  ItemCombineConfig GetConfig(int currId) const;
  int GetCombineItem(int currId) const;
  bool CheckIsShenQiUnlockMat(int id) const;
  // Whether the player can make the recipe now; a recipe is required.
  bool CheckMaterialEnough(int currId) const;
  // Takes one piece of each material of the recipe from the player; a recipe is required.
  void ResumeCombineMaterial(int currId) const;
  // Appends the materials of every recipe the player's manuals complete (never clears `result`).
  void SetCanCombineMaterials(std::vector<int>& result) const;

  // material id -> row position
  std::unordered_map<int, int> matDic;

 protected:
  void BuildIndexes() override;

 private:
  const ItemCombineConfig& Recipe(int currId) const;
};
