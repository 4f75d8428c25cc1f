/*
 * Fills one row of a boss's damage ranking from a record, as an empty seat, or as the player's own
 * row with a placeholder. Init shows rank and damage and leaves name and picture to InitOtherInfo,
 * which prefers the cached picture and otherwise downloads it and puts it into the cache shared
 * through PlayerRank. Picture callbacks can come late, so they hold their own reference and copies
 * instead of the row.
 */
#include "panels/trial/UIZJShiLianRankItem.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/RankText.h"
#include "panels/ranking/RankAvatar.h"

REGISTER_COMPONENT(UIZJShiLianRankItem, engine::Component) {
  type.Field("imgRank", &UIZJShiLianRankItem::imgRank);
  type.Field("txtRank", &UIZJShiLianRankItem::txtRank);
  type.Field("imgAvatar", &UIZJShiLianRankItem::imgAvatar);
  type.Field("txtName", &UIZJShiLianRankItem::txtName);
  type.Field("txtCnt", &UIZJShiLianRankItem::txtCnt);
  type.Field("avatarSize", &UIZJShiLianRankItem::avatarSize);
}

namespace {
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void ShowObj(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void UIZJShiLianRankItem::Init(const RankItemData* data) {
  if (!data) {
    InitWithEmpty();
    return;
  }
  // The row keeps its own copy, which InitOtherInfo reads; the caller's record need not outlive
  // this call.
  rankData = *data;
  const int64_t rank = rankData.rank;
  rank_text::Show(imgRank, txtRank, rank, RankTextStyle::Row);
  SetText(txtCnt, std::to_string(rankData.score));
  InitOtherInfo();
}

void UIZJShiLianRankItem::InitOtherInfo() {
  SetText(txtName, rank_avatar::NameOf(rankData.info));
  if (!imgAvatar) return;
  // Without a picture address the frame gets the fixed avatarSize, not the scaled native size used
  // for real pictures.
  if (rankData.info.avatar.empty()) {
    rank_avatar::Show(imgAvatar, rankData.info, avatarSize, rank_avatar::Fit::SetSize);
    return;
  }
  if (TryGetAvatar(rankData.info.userId)) {
    // Gives a cached picture the same look as a downloaded one: at scale 0.6, one 100 wide appears
    // 60 wide.
    imgAvatar->SetNativeSize();
    imgAvatar->transform()->SetLocalScale(engine::Vec3{kAvatarScale, kAvatarScale, 1});
    return;
  }
  engine::Ref<engine::Image> ref(imgAvatar);
  // Copied because the row may be given another record while the download runs; the picture is
  // then still cached under the user it was requested for.
  const std::string userId = rankData.info.userId;
  // The loader drops the answer of a row destroyed meanwhile; a failure leaves the picture.
  GlobalFunc::DownloadToImage(rankData.info.avatar, imgAvatar, [ref, userId] {
    if (!ref.IsLive()) return;
    // The answer may come when the player data is already gone; the picture is then shown but not
    // cached.
    if (PlayerData::HasInstance())
      PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).SetPlayerAvatar(userId, ref->sprite);
    ref->transform()->SetLocalScale(engine::Vec3{kAvatarScale, kAvatarScale, 1});
  });
}

bool UIZJShiLianRankItem::TryGetAvatar(const std::string& userId) {
  auto cached = PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).GetPlayerAvatar(userId);
  // Returning false sends InitOtherInfo on to the download.
  if (!cached || !imgAvatar) return false;
  imgAvatar->SetSprite(cached);
  return true;
}

void UIZJShiLianRankItem::InitWithEmpty() {
  // Drops the former user's record, so an emptied row does not keep stale data behind its dashes.
  rankData = RankItemData{};
  ShowObj(imgRank, false);
  ShowObj(txtRank, true);
  SetText(txtRank, "--");
  if (imgAvatar) {
    // The empty seat keeps the picture's own frame size: no native size here.
    engine::Ref<engine::Image> ref(imgAvatar);
    // Copied so that the callback, which may come after the row is destroyed, needs only the
    // picture.
    const engine::Vec2 size = avatarSize;
    GlobalFunc::LoadSpriteToImage(
        rank_avatar::kDefaultAvatar, imgAvatar,
        [ref, size] {
          if (ref.IsLive()) ref->rectTransform()->sizeDelta = size;
        },
        false);
  }
  SetText(txtName, "--");
  SetText(txtCnt, "--");
}

// With a record this is an ordinary row; without one it shows "999+", the default picture and
// dashes for the damage.
void UIZJShiLianRankItem::InitWithMe(int32_t, const RankItemData* data) {
  if (data) {
    Init(data);
    return;
  }
  std::string name = PlatformMgr::Instance()._CurSDKBass->GetPlayerNickName();
  // The platform may know no nickname; a localised text then stands in, so the name is not left
  // blank.
  if (name.empty()) name = HelperMgr::GetLang2("woziji");
  ShowObj(imgRank, false);
  ShowObj(txtRank, true);
  // The trial board's placeholder reads "999+" (the world board's "9999+").
  SetText(txtRank, "999+");
  rank_avatar::ShowDefault(imgAvatar, avatarSize);
  SetText(txtName, name);
  SetText(txtCnt, "----");
}
