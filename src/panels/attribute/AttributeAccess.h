#pragma once
// What the attribute views look up: the rebirth module, the talents, the two tables, and the
// talent line shared by the attribute panel and the rebirth summary.
#include <string>
#include <vector>

#include "config/HelperMgr.h"
#include "config/ShenQiHelper.h"
#include "config/TalentHelper.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/ZhenWuDian.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace attribute_view {

inline ZhenWuDian& Hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
inline Talent& Talents() { return PlayerData::GetDataForId<Talent>(DataEnum::Talent); }
inline const ShenQiHelper& Artifacts() { return HelperMgr::Get<ShenQiHelper>(); }
inline const TalentHelper& TalentTable() { return HelperMgr::Get<TalentHelper>(); }

// Icon and name colours of an artifact that is not owned (an owned one is white).
constexpr engine::Color kDimIcon{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kDimName{0.7f, 0.7f, 0.7f, 1};

// A text of the first table with {0} filled.
std::string Lang1With(const std::string& key, const std::string& arg0);
// The talent line: empty for no talent (callers choose what that shows), the red name and
// "already_valid" for one, "multi_talent_valid_desc" with the count for more.
std::string TalentLine(const std::vector<int32_t>& talents);
// Loads an artifact's icon into the image at native size (a placeholder when it has no art).
void LoadArtifactIcon(int shenqiId, engine::Image* image);
// The child at a relative path, active or not; null when absent.
engine::GameObject* ChildAt(engine::GameObject* root, const std::string& path);

}  // namespace attribute_view
