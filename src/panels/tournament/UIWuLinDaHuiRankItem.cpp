#include "panels/tournament/UIWuLinDaHuiRankItem.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/RankText.h"
#include "panels/ranking/RankAvatar.h"

REGISTER_COMPONENT(UIWuLinDaHuiRankItem, engine::Component) {
  type.Field("imgRank", &UIWuLinDaHuiRankItem::imgRank);
  type.Field("txtRank", &UIWuLinDaHuiRankItem::txtRank);
  type.Field("imgAvatar", &UIWuLinDaHuiRankItem::imgAvatar);
  type.Field("txtName", &UIWuLinDaHuiRankItem::txtName);
  type.Field("txtCnt", &UIWuLinDaHuiRankItem::txtCnt);
  type.Field("avatarSize", &UIWuLinDaHuiRankItem::avatarSize);
}

namespace {
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void ShowObj(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void UIWuLinDaHuiRankItem::Init(const RankItemData* data) {
  if (!data) {
    InitWithEmpty();
    return;
  }
  ShowRankAndScore(*data);
  rank_avatar::Show(imgAvatar, rankData.info, avatarSize, rank_avatar::Fit::ScaleToWidth);
  SetText(txtName, rank_avatar::NameOf(rankData.info));
}

void UIWuLinDaHuiRankItem::ShowRankAndScore(const RankItemData& data) {
  rankData = data;
  const int64_t rank = rankData.rank;
  // Only places 1 to 3 have a badge: a rank of 0 or below is no place and reads "9999+" as
  // text, with no empty badge beside it.
  rank_text::Show(imgRank, txtRank, rank, RankTextStyle::Capped);
  SetText(txtCnt, std::to_string(rankData.score));
}

void UIWuLinDaHuiRankItem::InitWithEmpty() {
  ShowObj(imgRank, false);
  SetText(txtRank, "");
  rank_avatar::ShowDefault(imgAvatar, avatarSize);
  SetText(txtName, HelperMgr::GetLang1("xu_wei_yi_dai"));
  SetText(txtCnt, "");
}

void UIWuLinDaHuiRankItem::InitMe(const RankItemData* data) {
  if (data) {
    ShowRankAndScore(*data);
  } else {
    ShowObj(imgRank, false);
    ShowObj(txtRank, true);
    SetText(txtRank, "9999+");
    SetText(txtCnt, "----");
  }
  SDKBass& platform = *PlatformMgr::Instance()._CurSDKBass;
  std::string name = platform.GetPlayerNickName();
  if (name.empty()) name = HelperMgr::GetLang2("woziji");
  SetText(txtName, name);
  ShowOwnAvatar();
}

void UIWuLinDaHuiRankItem::ShowOwnAvatar() {
  if (!imgAvatar) return;
  const std::string path = PlatformMgr::Instance()._CurSDKBass->GetPlayerIconPath();
  engine::Ref<engine::Image> ref(imgAvatar);
  const engine::Vec2 size = avatarSize;
  // The picture is fitted to the frame: its size set to `avatarSize`, scaled by the width it
  // then has (1), so a picture of any size fills the same place.
  auto fit = [ref, size] {
    if (!ref.IsLive()) return;
    engine::RectTransform* rt = ref->rectTransform();
    if (!rt) return;
    rt->sizeDelta = size;
    const float s = rt->sizeDelta.x > 0 ? size.x / rt->sizeDelta.x : 1.0f;
    ref->transform()->SetLocalScale(engine::Vec3{s, s, 1});
  };
  if (path.empty()) {
    GlobalFunc::LoadSpriteToImage(rank_avatar::kDefaultAvatar, imgAvatar, fit, true);
    return;
  }
  // The own picture is downloaded every time, never taken from the cache of ranked players.
  GlobalFunc::DownloadToImage(path, imgAvatar, fit);
}
