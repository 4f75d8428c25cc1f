/*
 * Serves talent rows by talent_id or by position and draws random talents by weight. BuildIndexes
 * fills dic and totalWeight from the loaded rows, and the getters and both draws read these, so it
 * has to run after each load. Names and descriptions pass through GetAutoLang before they are
 * returned.
 */
#include "config/TalentHelper.h"

#include <algorithm>

#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"
#include "core/GlobalFunc.h"
#include "engine/platform/Random.h"

namespace {
constexpr const char* kKey = "Config/talent_cf.json";
}

std::string TalentHelper::GetJsonPath() const { return kKey; }

void TalentHelper::BuildIndexes() {
  dic.clear();
  totalWeight = 0;
  for (size_t i = 0; i < config.root.size(); ++i) {
    // A repeated talent_id keeps its last row here, while the weights of all its rows still count
    // in the total.
    dic[config.root[i].talent_id] = static_cast<int>(i);
    totalWeight += config.root[i].weight;
  }
}

int TalentHelper::GetTalentArgValue(int id) const { return RowByKey(config.root, dic, id, kKey).arg; }
ETalentType TalentHelper::GetTalentType(int id) const { return RowByKey(config.root, dic, id, kKey).type_id; }
std::string TalentHelper::GetTalentName(int id) const {
  return HelperMgr::GetAutoLang(RowByKey(config.root, dic, id, kKey).name);
}
std::string TalentHelper::GetTalentDesc(int id) const {
  return HelperMgr::GetAutoLang(RowByKey(config.root, dic, id, kKey).desc);
}
std::string TalentHelper::GetColorName(int id) const {
  return GlobalFunc::GetColorName(GetTalentName(id), EQuality::Red, true);
}
int TalentHelper::GetLen() const { return static_cast<int>(config.root.size()); }
int TalentHelper::GetTalentIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).talent_id; }

int TalentHelper::RandSingleTalent() const {
  std::vector<int> held = ConfigHooks::CurTalents();
  // With no talent held, -1 stands for "exclude nothing".
  int excluded = held.empty() ? -1 : held.front();
  int64_t r = engine::Random::Range64(0, totalWeight + 1);
  int64_t sum = 0;
  for (const auto& row : config.root) {
    sum += row.weight;
    // Weights 10, 30, 60 and r = 25: the sums run 10, 40, so the second row is taken; if that one
    // is excluded, the third is, at 100.
    if (sum >= r && row.talent_id != excluded) return row.talent_id;
  }
  // Reached when the excluded talent sits at the end and r falls in its share.
  return RowByIndex(config.root, 0, kKey).talent_id;
}

std::vector<int> TalentHelper::RandMultiTalent(int num) const {
  std::vector<int> drawn;
  for (int i = 0; i < num; ++i) {
    int64_t r = engine::Random::Range64(0, totalWeight + 1);
    int64_t sum = 0;
    for (const auto& row : config.root) {
      sum += row.weight;
      // A taken talent passes its share to the next free row; with none left behind it, this round
      // adds nothing and the result is shorter than num.
      if (sum >= r && std::find(drawn.begin(), drawn.end(), row.talent_id) == drawn.end()) {
        drawn.push_back(row.talent_id);
        break;
      }
    }
  }
  return drawn;
}
