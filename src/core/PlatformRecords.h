#pragma once
// Records the platform layer hands to the game: rankings, province scores, invitees, and the
// rows of the preset ranking list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RankItemInfo {
  std::string name;
  std::string avatar;
  std::string userId;
};

struct RankItemData {
  int32_t rank = 0;
  int64_t score = 0;
  RankItemInfo info;
};

struct RankData {
  std::vector<RankItemData> list;
  // Absent when the back end returns no row for the player.
  std::optional<RankItemData> me;
};

// A downloaded province score (not saved).
struct ShiLiRankItemData {
  int64_t score = 0;
  std::string province;
};

// One invitee as the platform reports it.
struct YaoQingInfo {
  int32_t id = 0;
};

// A row of the preset ranking list ("Config/rank_list_cf.json"); the table reader reads it
// column by column through VisitFields, in this order.
struct RankListConfigItem {
  int id = 0;
  std::string name;
  int score = 0;
  int add_ex = 0;
  std::string path;

  template <typename Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("id", &RankListConfigItem::id);
    visit("name", &RankListConfigItem::name);
    visit("score", &RankListConfigItem::score);
    visit("add_ex", &RankListConfigItem::add_ex);
    visit("path", &RankListConfigItem::path);
  }
};
