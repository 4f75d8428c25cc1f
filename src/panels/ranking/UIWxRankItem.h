#pragma once
// A world-ranking row (also the player's own pinned row) and the top-three card of the ranking
// screens.
#include "core/PlatformRecords.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIWxRankItem : public engine::Component {
 public:
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  engine::Image* imgAvatar = nullptr;
  engine::Text* txtName = nullptr;
  engine::Text* txtPower = nullptr;
  RankItemData rankData;
  engine::Vec2 avatarSize{75, 65};

  void Init(const RankItemData* data);
  void Init(const RankItemData& data) { Init(&data); }
  // The player's own row: the downloaded entry, else the nickname and the local score.
  void InitWithMe(const RankItemData* data);
  void InitWithEmpty();
};

class UIWxFrontRankItem : public engine::Component {
 public:
  engine::Image* imgAvatar = nullptr;
  engine::Text* txtName = nullptr;
  engine::Text* txtPower = nullptr;
  RankItemData rankData;
  engine::Vec2 avatarSize{75, 75};

  // Without data the seat is empty.
  void Init(const RankItemData* data);
};
