/*
 * Puts a player's picture on an image that may be gone before the picture arrives. A cached
 * picture is fitted at once; the default and the downloaded one are fitted in callbacks that hold
 * a reference and test it first. A finished download is stored under the user id, so the next Show
 * for that player can take the cached path.
 */
#include "panels/ranking/RankAvatar.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace rank_avatar {
namespace {
PlayerRank& Ranks() { return PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank); }

void FitPicture(engine::Image* img, engine::Vec2 avatarSize, Fit fit) {
  // Comes first so that the width read below is the picture's own and not a size left by an
  // earlier fit.
  img->SetNativeSize();
  engine::RectTransform* rt = img->rectTransform();
  if (!rt) return;
  if (fit == Fit::SetSize) {
    rt->sizeDelta = avatarSize;
    return;
  }
  const float width = rt->sizeDelta.x;
  // A picture without width cannot be scaled to one.
  if (width <= 0) return;
  // A picture 200 wide for an avatar width of 100 is scaled by 0.5 on both axes; the height
  // follows the picture's proportions and avatarSize.y plays no part.
  const float s = avatarSize.x / width;
  img->transform()->SetLocalScale(engine::Vec3{s, s, 1});
}
}  // namespace

void ShowDefault(engine::Image* img, engine::Vec2 avatarSize) {
  if (!img) return;
  engine::Ref<engine::Image> ref(img);
  GlobalFunc::LoadSpriteToImage(
      kDefaultAvatar, img,
      [ref, avatarSize] {
        if (ref.IsLive()) ref->rectTransform()->sizeDelta = avatarSize;
      },
      true);
}

void Show(engine::Image* img, const RankItemInfo& info, engine::Vec2 avatarSize, Fit fit) {
  if (!img) return;
  if (info.avatar.empty()) {
    // Drops whatever material the image carried before the default picture is loaded.
    img->material = nullptr;
    img->SetMaterialDirty();
    engine::Ref<engine::Image> ref(img);
    GlobalFunc::LoadSpriteToImage(
        kDefaultAvatar, img,
        [ref, avatarSize] {
          if (!ref.IsLive()) return;
          // A reused image may still have the scale of an earlier uniform fit, which would
          // multiply the size set next.
          ref->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
          ref->rectTransform()->sizeDelta = avatarSize;
        },
        false);
    return;
  }
  if (auto cached = Ranks().GetPlayerAvatar(info.userId)) {
    img->SetSprite(cached);
    FitPicture(img, avatarSize, fit);
    return;
  }
  engine::Ref<engine::Image> ref(img);
  // Copied for the callback, since the referenced info may not outlive the download.
  const std::string userId = info.userId;
  // The loader drops the answer of a row destroyed meanwhile; a failure leaves the picture.
  GlobalFunc::DownloadToImage(info.avatar, img, [ref, userId, avatarSize, fit] {
    if (!ref.IsLive()) return;
    // The player data can be gone by the time the download ends; the picture is then fitted
    // without being cached.
    if (PlayerData::HasInstance()) Ranks().SetPlayerAvatar(userId, ref->sprite);
    FitPicture(ref.get(), avatarSize, fit);
  });
}

std::string NameOf(const RankItemInfo& info) {
  return info.name.empty() ? HelperMgr::GetLang1("no_shou_quan_player") : info.name;
}

}  // namespace rank_avatar
