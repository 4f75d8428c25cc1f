/*
 * Fills ranking rows and top-three cards from a RankItemData, or from substitutes when the pointer
 * is null. A row has two fallbacks: dashes for a missing entry, and local values for the player's
 * own. The record is copied into rankData, so the pointer need only live for the call; the
 * fallbacks leave rankData as it was. Texts and visibility set directly here skip a null widget.
 */
#include "panels/ranking/UIWxRankItem.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/RankText.h"
#include "panels/ranking/RankAvatar.h"

REGISTER_COMPONENT(UIWxRankItem, engine::Component) {
  type.Field("imgRank", &UIWxRankItem::imgRank);
  type.Field("txtRank", &UIWxRankItem::txtRank);
  type.Field("imgAvatar", &UIWxRankItem::imgAvatar);
  type.Field("txtName", &UIWxRankItem::txtName);
  type.Field("txtPower", &UIWxRankItem::txtPower);
  type.Field("avatarSize", &UIWxRankItem::avatarSize);
}

REGISTER_COMPONENT(UIWxFrontRankItem, engine::Component) {
  type.Field("imgAvatar", &UIWxFrontRankItem::imgAvatar);
  type.Field("txtName", &UIWxFrontRankItem::txtName);
  type.Field("txtPower", &UIWxFrontRankItem::txtPower);
  type.Field("avatarSize", &UIWxFrontRankItem::avatarSize);
}

namespace {
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void ShowObj(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void UIWxRankItem::Init(const RankItemData* data) {
  if (!data) {
    InitWithEmpty();
    return;
  }
  rankData = *data;
  const int64_t rank = rankData.rank;
  rank_text::Show(imgRank, txtRank, rank, RankTextStyle::Row);
  SetText(txtPower, std::to_string(rankData.score));
  rank_avatar::Show(imgAvatar, rankData.info, avatarSize, rank_avatar::Fit::ScaleToWidth);
  SetText(txtName, rank_avatar::NameOf(rankData.info));
}

void UIWxRankItem::InitWithEmpty() {
  ShowObj(imgRank, false);
  SetText(txtRank, "--");
  SetText(txtName, "--");
  SetText(txtPower, "--");
  rank_avatar::ShowDefault(imgAvatar, avatarSize);
}

void UIWxRankItem::InitWithMe(const RankItemData* data) {
  if (data) {
    Init(data);
    return;
  }
  std::string name = PlatformMgr::Instance()._CurSDKBass->GetPlayerNickName();
  // An empty nickname is replaced by an entry of the language table, so the row still carries a
  // name.
  if (name.empty()) name = HelperMgr::GetLang2("woziji");
  ShowObj(imgRank, false);
  // Switched on explicitly, so the label shows whatever an earlier fill left hidden.
  ShowObj(txtRank, true);
  SetText(txtRank, "9999+");
  rank_avatar::ShowDefault(imgAvatar, avatarSize);
  SetText(txtName, name);
  SetText(txtPower, std::to_string(PlayerData::GetDataForId<Level>(DataEnum::Level).GetAllPassLevel()));
}

void UIWxFrontRankItem::Init(const RankItemData* data) {
  // An empty seat changes only the two texts: the avatar and rankData keep what they had before.
  if (!data) {
    SetText(txtName, HelperMgr::GetLang1("xu_wei_yi_dai"));
    SetText(txtPower, "----");
    return;
  }
  rankData = *data;
  SetText(txtPower, std::to_string(rankData.score));
  rank_avatar::Show(imgAvatar, rankData.info, avatarSize, rank_avatar::Fit::SetSize);
  SetText(txtName, rank_avatar::NameOf(rankData.info));
}
