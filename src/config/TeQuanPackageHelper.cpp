#include "config/TeQuanPackageHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/te_quan_package_cf.json";
// The gift item that the privilege panel advertises below its level.
constexpr int kSongItem = 11110;
}  // namespace

std::string TeQuanPackageHelper::GetJsonPath() const { return kKey; }

void TeQuanPackageHelper::BuildIndexes() {
  lvRewardDic.clear();
  songItemInTeQuanLv = 0;
  for (const auto& r : config.root) {
    if (lvRewardDic.count(r.lv)) continue;  // only the first row of a level counts, gift test included
    lvRewardDic[r.lv] = {{r.item_id1, r.item_cnt1},
                         {r.item_id2, r.item_cnt2},
                         {r.item_id3, r.item_cnt3},
                         {r.item_id4, r.item_cnt4},
                         {r.item_id5, r.item_cnt5}};
    if (songItemInTeQuanLv <= 0)
      for (int id : {r.item_id1, r.item_id2, r.item_id3, r.item_id4, r.item_id5})
        if (id == kSongItem) songItemInTeQuanLv = r.lv;
  }
}

const std::vector<TeQuanPackageConfigItem>* TeQuanPackageHelper::GetPackageReward(int lv) const {
  return FindGroup(lvRewardDic, lv);
}

int TeQuanPackageHelper::GetSongItemInTeQuanLv() const { return songItemInTeQuanLv; }
