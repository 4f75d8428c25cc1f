#pragma once
// A row of a trial boss's damage ranking, also the player's own row below the list.
#include <cstdint>
#include <string>

#include "core/PlatformRecords.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIZJShiLianRankItem : public engine::Component {
 public:
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  engine::Image* imgAvatar = nullptr;
  engine::Text* txtName = nullptr;
  engine::Text* txtCnt = nullptr;
  RankItemData rankData;
  engine::Vec2 avatarSize{75, 65};
  // Downloaded pictures are shown at their own size scaled to this.
  static constexpr float kAvatarScale = 0.6f;

  // Without data the row is empty ("--").
  void Init(const RankItemData* data);
  void Init(const RankItemData& data) { Init(&data); }
  void InitWithEmpty();
  // The player's own row: the downloaded entry, else the placeholder with the player's name.
  void InitWithMe(int32_t bossId, const RankItemData* data);
  void InitOtherInfo();
  // Sets the picture cached for the user, when there is one.
  bool TryGetAvatar(const std::string& userId);
};
