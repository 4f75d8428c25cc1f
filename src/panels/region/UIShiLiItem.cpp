/*
 * Writes one region's place, name and score into whichever widgets the row has bound. The three
 * Init forms reduce their input to a place, a region id and a score for Fill; a province is looked
 * up as an id first, and a region known by its id alone gets score 0.
 */
#include "panels/region/UIShiLiItem.h"

#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIShiLiItem, engine::Component) {
  type.Field("imgRank", &UIShiLiItem::imgRank);
  type.Field("txtRank", &UIShiLiItem::txtRank);
  type.Field("txtName", &UIShiLiItem::txtName);
  type.Field("txtShiLi", &UIShiLiItem::txtShiLi);
}

void UIShiLiItem::Init(int rank, const ShiLiRankItemData& data) {
  Fill(rank, HelperMgr::Get<DiQuHelper>().GetIdByProvince(data.province), data.score);
}

void UIShiLiItem::Init(int rank, const DiQuRankItemData& data) { Fill(rank, data.diquId, data.score); }

void UIShiLiItem::Init(int rank, int id) { Fill(rank, id, 0); }

void UIShiLiItem::Fill(int rank, int id, int64_t score) {
  zoneId = id;
  const DiQuHelper& regions = HelperMgr::Get<DiQuHelper>();
  if (txtName) {
    // Region ids count from 1 up to and including GetLen(). An id outside that range loses only
    // its name; the score and place below are still written.
    if (id >= 1 && id <= regions.GetLen()) {
      std::string text = HelperMgr::GetLang1("shili_name");
      GlobalFunc::FillBuilder(text, 0, regions.GetNickById(id));
      GlobalFunc::FillBuilder(text, 1, regions.GetNameById(id));
      txtName->SetText(text);
    } else {
      // The lists never place such a region; a row given one anyway stays without a name.
      engine::Log::Warningf("UIShiLiItem: region {} is not in the region table", id);
      txtName->SetText("");
    }
  }
  if (txtShiLi) txtShiLi->SetText(std::to_string(score));
  SetRankIconOrText(rank);
}

void UIShiLiItem::SetRankIconOrText(int rank) {
  if (imgRank) imgRank->gameObject()->SetActive(rank < 2);
  if (txtRank) txtRank->gameObject()->SetActive(rank > 1);
  if (rank > 1) {
    // Place 9999 is the last one written in digits; 10000 and beyond read "9999+".
    if (txtRank) txtRank->SetText(rank < 10000 ? std::to_string(rank) : "9999+");
  } else if (rank == 1 && imgRank) {
    GlobalFunc::LoadSpriteToImage(kFirstPlaceSprite, imgRank, nullptr, false);
  }
}
