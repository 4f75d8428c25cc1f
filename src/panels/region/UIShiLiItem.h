#pragma once
// A row of the regional list, also the pinned row of the player's own region: place (the
// first-place emblem or digits), the region's name and its value.
#include <cstdint>

#include "core/PlatformRecords.h"
#include "data/ShiLi.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIShiLiItem : public engine::Component {
 public:
  static constexpr const char* kFirstPlaceSprite = "Atlas/ShiLi.spriteatlas[tianxiadiyi].sprite";

  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  engine::Text* txtName = nullptr;
  engine::Text* txtShiLi = nullptr;
  int zoneId = 0;

  int ZoneId() const { return zoneId; }

  void Init(int rank, const ShiLiRankItemData& data);
  void Init(int rank, const DiQuRankItemData& data);
  void Init(int rank, int id);
  void SetRankIconOrText(int rank);

 private:
  void Fill(int rank, int id, int64_t score);
};
