#pragma once
// The avatar of a ranked player on a row or card: the default picture without an address, the
// picture cached for the user id when there is one, else a download that fills the cache.
#include "core/PlatformRecords.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace rank_avatar {
constexpr const char* kDefaultAvatar = "Atlas/ui_common.spriteatlas[tx-zhujue].sprite";

// How a picture is fitted: rows scale it uniformly to the width, cards set the size.
enum class Fit { ScaleToWidth, SetSize };

void Show(engine::Image* img, const RankItemInfo& info, engine::Vec2 avatarSize, Fit fit);
// The default picture at its own size, then shown at `avatarSize` (the empty and own rows).
void ShowDefault(engine::Image* img, engine::Vec2 avatarSize);
// The name a row shows: the player's, or the text for one who gave none.
std::string NameOf(const RankItemInfo& info);
}  // namespace rank_avatar
