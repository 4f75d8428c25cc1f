/*
 * Builds the platform's ranking list over several frames. Start fetches the entries, Update counts
 * down the delay and then has ResetInit start the row builder, and later updates tick it. Each
 * builder step calls CreatorItem, which clones one row, fills it through SetItem and moves index
 * on. A row requests its picture in its own Start, and the player's own row uses the same item
 * class.
 */
#include "panels/ranking/UIAllRankPanel.h"

#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/Setup.h"
#include "engine/assets/Instantiate.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "panels/common/RankText.h"

REGISTER_COMPONENT(UIAllRankItem, engine::Component) {
  type.Field("playerIcon", &UIAllRankItem::playerIcon);
  type.Field("rankImg", &UIAllRankItem::rankImg);
  type.Field("rankShow", &UIAllRankItem::rankShow);
  type.Field("nameObj", &UIAllRankItem::nameObj);
  type.Field("scoreObj", &UIAllRankItem::scoreObj);
}

REGISTER_COMPONENT(UIAllRankPanel, engine::Component) {
  type.Field("ItemParent", &UIAllRankPanel::ItemParent);
  type.Field("RankItemClone", &UIAllRankPanel::RankItemClone);
  type.Field("MyItem", &UIAllRankPanel::MyItem);
  type.Field("ShouquanBtn", &UIAllRankPanel::ShouquanBtn);
  type.Field("delay", &UIAllRankPanel::delay);
  type.Method("ResetMyRank", &UIAllRankPanel::ResetMyRank);
  type.Method("CheckIsCanShowRank", &UIAllRankPanel::CheckIsCanShowRank);
  type.Method("Shouquan", &UIAllRankPanel::Shouquan);
  type.Method("DeleteMy", &UIAllRankPanel::DeleteMy);
}

namespace {
// Requires that the platform manager already holds its current SDK object.
SDKBass& Platform() { return *PlatformMgr::Instance()._CurSDKBass; }
}  // namespace

void UIAllRankItem::Start() {
  // Relies on SetItem having stored the entry; CreatorItem fills a row before activating it for
  // that reason.
  if (!_curConfigItem.path.empty()) LoadIcon(_curConfigItem.path);
}

void UIAllRankItem::SetItem(const RankListConfigItem& itemData, int index) {
  // Hidden first because only the branch without a badge shows it again, so badge and number never
  // appear together.
  if (rankShow) rankShow->gameObject()->SetActive(false);
  if (rank_text::HasBadge(index)) {
    if (rankImg) {
      rankImg->gameObject()->SetActive(true);
      GlobalFunc::LoadSpriteToImage(rank_text::BadgeSprite(index), rankImg, nullptr, false);
    }
  } else {
    // Positions of 0 or less are no place on the list: they read as off it, like 100 and on.
    if (rankImg) rankImg->gameObject()->SetActive(false);
    if (rankShow) {
      rankShow->gameObject()->SetActive(true);
      rankShow->SetText(rank_text::Text(index, RankTextStyle::PlatformList));
    }
  }
  if (nameObj) nameObj->SetText(itemData.name);
  if (scoreObj) scoreObj->SetText(std::to_string(itemData.score));
  _curConfigItem = itemData;
}

void UIAllRankItem::LoadIcon(const std::string& Path) {
  engine::HttpRequest req;
  req.url = Path;
  // Marks a request under way; the callback clears it on success and failure alike.
  uwr = true;
  // The answer may come after the row is destroyed, so the callback holds a reference and tests it
  // before touching a member.
  engine::Ref<UIAllRankItem> self(this);
  engine::HttpClient::Shared().Send(std::move(req), [self, Path](engine::HttpResponse r) {
    if (!self) return;
    self->uwr = false;
    if (!r.Succeeded()) {
      // Logs the error text if there is one, otherwise the status number.
      engine::Log::Error("rank picture " + Path + ": " +
                         (r.error.empty() ? "status " + std::to_string(r.status) : r.error));
      return;
    }
    auto texture = engine::Texture2D::FromBytes(std::move(r.body), Path);
    if (!texture) {
      engine::Log::Error("rank picture " + Path + ": not a PNG or JPEG");
      return;
    }
    // Reached only with a decoded picture; the failures above leave the icon as it was.
    if (self->playerIcon) self->playerIcon->SetSprite(texture->WholeSprite());
  });
}

void UIAllRankPanel::Start() {
  // The entries must be stored before the countdown ends, because ResetInit takes the row count
  // from them.
  PlatformMgr::Instance().HideWxRank();
  // A platform without a list builds no rows; the own row still shows.
  _list = Platform().GetAllRankList().value_or(std::vector<RankListConfigItem>{});
}

void UIAllRankPanel::Update() {
  // ResetInit is started from here only if delay begins above zero. With 0.5 and frames of 0.2
  // seconds it runs in the third frame; delay is then pinned to 0 so that it runs once.
  if (delay > 0) {
    delay -= engine::Time::deltaTime();
    if (delay <= 0) {
      delay = 0;
      ResetInit();
      return;
    }
  }
  rows_.Tick();
}

void UIAllRankPanel::ResetInit() {
  // Set back together with the builder, so a restart begins at the first entry.
  index = 0;
  engine::Ref<UIAllRankPanel> self(this);
  // The position the builder passes is ignored, as CreatorItem counts with its own index. The
  // callback tests the panel before using it.
  rows_.Start(
      static_cast<int>(_list.size()),
      [self](int) {
        if (self.IsLive()) self->CreatorItem();
      },
      true);
  // The own row is filled right away and does not wait for the list.
  ResetMyRank();
}

void UIAllRankPanel::CreatorItem() {
  if (index >= static_cast<int>(_list.size())) return;
  if (RankItemClone && ItemParent.IsLive()) {
    if (engine::GameObject* row = engine::Instantiate(*RankItemClone, ItemParent.get())) {
      // Places count from 1, so entry 0 is shown as place 1.
      if (auto* item = row->GetComponent<UIAllRankItem>()) item->SetItem(_list[static_cast<size_t>(index)], index + 1);
      row->SetActive(true);
    }
  }
  // Advances even when no row could be made, so a failed clone costs one entry and does not hold
  // up the rest.
  ++index;
}

void UIAllRankPanel::ResetMyRank() {
  const RankListConfigItem record = Platform().GetMyRank();
  if (!MyItem) return;
  MyItem->gameObject()->SetActive(true);
  // The record's id serves as the place here, where the list rows use their position.
  MyItem->SetItem(record, record.id);
}

// Button and own row are opposites: before consent only the button shows, afterwards only the row.
void UIAllRankPanel::CheckIsCanShowRank() {
  const bool given = PlayerData::GetDataForId<Setup>(DataEnum::Setup).GetRankSq();
  if (ShouquanBtn.IsLive()) ShouquanBtn->SetActive(!given);
  if (MyItem) MyItem->gameObject()->SetActive(given);
}

// Stores the consent and hides the button; showing the own row is left to CheckIsCanShowRank or
// ResetMyRank.
void UIAllRankPanel::Shouquan() {
  PlayerData::GetDataForId<Setup>(DataEnum::Setup).SetRankSq();
  if (ShouquanBtn.IsLive()) ShouquanBtn->SetActive(false);
}

void UIAllRankPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
