/*
 * Serves martial art rows by wu_xue_id and draws random weapon arts by quality. BuildIndexes fills
 * two maps of row positions from the loaded table, and the lookups depend on it. The single-value
 * getters go through Row, while the random draw goes through WeaponArtsOf and takes its last
 * fallback from CanshuHelper.
 */
#include "config/WuXueHelper.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"
#include "core/GlobalFunc.h"
#include "engine/platform/Random.h"

namespace {
constexpr const char* kKey = "Config/wu_xue_cf.json";

// Works by exclusion: a kind added to the enum counts as a weapon art until it is named here.
bool IsWeaponArt(EWuXueType type) { return type != EWuXueType::QingGong && type != EWuXueType::NeiGong; }
}  // namespace

std::string WuXueHelper::GetJsonPath() const { return kKey; }

void WuXueHelper::BuildIndexes() {
  // Both maps start empty, so a rebuild keeps no position that belonged to the earlier rows.
  dic.clear();
  qualityDic.clear();
  BuildKeyedIndex(dic, config.root, &WuXueConfig::wu_xue_id);
  BuildGroupedIndex(qualityDic, config.root, &WuXueConfig::quality);
}

const WuXueConfig& WuXueHelper::Row(int id) const { return RowByKey(config.root, dic, id, kKey); }

EWuXueType WuXueHelper::GetWuXueType(int id) const { return Row(id).type; }
std::string WuXueHelper::GetName(int id) const { return HelperMgr::GetAutoLang(Row(id).name); }
EQuality WuXueHelper::GetQuality(int id) const { return Row(id).quality; }
std::string WuXueHelper::GetColorName(int id, bool isChangeWhite) const {
  return GlobalFunc::GetColorName(GetName(id), GetQuality(id), isChangeWhite);
}
// Hands out a copy of the whole row, so changes by the caller do not reach the table.
WuXueConfig WuXueHelper::GetConfig(int id) const { return Row(id); }
int WuXueHelper::GetFirstAttributeOneLvValue(int id) const { return Row(id).add_attribute_value; }
int WuXueHelper::GetRuMenId(int id) const { return Row(id).talent_rumen; }
int WuXueHelper::GetQianLiId(int id) const { return Row(id).talent_qianli; }
EAttribute WuXueHelper::GetStudyNeedAttribute(int id) const { return Row(id).study_need_attribute; }
int WuXueHelper::GetStudyNeedAttributeValue(int id) const { return Row(id).study_need_value; }

// The result holds positions in config.root, not art ids; it is empty when the quality has no
// group or no weapon art in it.
std::vector<int> WuXueHelper::WeaponArtsOf(EQuality quality) const {
  std::vector<int> candidates;
  if (const std::vector<int>* rows = FindGroup(qualityDic, quality))
    for (int p : *rows)
      if (IsWeaponArt(config.root[static_cast<size_t>(p)].type)) candidates.push_back(p);
  return candidates;
}

int WuXueHelper::RandWuXueWithQuality(EQuality quality) const {
  if (!FindGroup(qualityDic, quality)) {
    // A quality without arts answers the first White weapon art, not a lightness or inner art.
    std::vector<int> white = WeaponArtsOf(EQuality::White);
    // This branch is not random: the same first White row in file order is answered each time.
    if (!white.empty()) return config.root[static_cast<size_t>(white.front())].wu_xue_id;
    return HelperMgr::Get<CanshuHelper>().GetDefaultWuXueId();
  }
  // A quality whose arts are all lightness or inner arts would leave nothing to draw from: the
  // draw moves down to the nearest quality with a weapon art, and past White to the default art.
  for (int q = static_cast<int>(quality); q >= static_cast<int>(EQuality::White); --q) {
    std::vector<int> candidates = WeaponArtsOf(static_cast<EQuality>(q));
    if (candidates.empty()) continue;
    // The pick indexes candidates directly, so it relies on Range leaving out its upper bound: 3
    // candidates need picks 0 to 2.
    int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return config.root[static_cast<size_t>(candidates[static_cast<size_t>(pick)])].wu_xue_id;
  }
  // Also reached when the quality has rows but its value lies below White, since the loop then
  // never runs.
  return HelperMgr::Get<CanshuHelper>().GetDefaultWuXueId();
}
