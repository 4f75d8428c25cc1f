/*
 * Answers shop level questions from the level table. BuildIndexes derives nextUnlockDic from the
 * rows' lv column, while the resume and refresh lookups use the level as a row index, so both
 * agree only while row n holds level n.
 */
#include "config/ShopLvHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/shop_lv_cf.json";
}

std::string ShopLvHelper::GetJsonPath() const { return kKey; }

void ShopLvHelper::BuildIndexes() {
  nextUnlockDic.clear();
  for (const auto& r : config.root) {
    // Taking the reference creates the entry, so a level whose unlock columns are all 0 gets an
    // empty list, not null.
    auto& list = nextUnlockDic[r.lv];
    for (int id : {r.unlock1, r.unlock2, r.unlock3, r.unlock4, r.unlock5, r.unlock6, r.unlock7, r.unlock8, r.unlock9,
                   r.unlock10, r.unlock11, r.unlock12})
      if (id > 0) list.push_back(id);
  }
}

const std::vector<int>* ShopLvHelper::GetNextUnlockItems(int lv) const {
  // With 5 rows the top level is 4: 3 still looks up level 4, while 4 and above answer null.
  if (lv >= static_cast<int>(config.root.size()) - 1) return nullptr;
  return FindGroup(nextUnlockDic, lv + 1);
}

bool ShopLvHelper::CheckMax(int lv) const { return lv >= static_cast<int>(config.root.size()) - 1; }
int ShopLvHelper::GetNextResume(int lv) const { return RowByIndex(config.root, lv + 1, kKey).resume; }
int ShopLvHelper::GetRewardRefreshCnt(int lv) const { return RowByIndex(config.root, lv, kKey).reward_refresh_cnt; }
int ShopLvHelper::GetFirstLv() const { return config.root.empty() ? 0 : config.root.front().lv; }
