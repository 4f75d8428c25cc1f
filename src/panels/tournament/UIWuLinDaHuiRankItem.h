#pragma once
// A tournament ranking row, also the player's own pinned row.
#include "core/PlatformRecords.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIWuLinDaHuiRankItem : public engine::Component {
 public:
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  engine::Image* imgAvatar = nullptr;
  engine::Text* txtName = nullptr;
  engine::Text* txtCnt = nullptr;
  RankItemData rankData;
  engine::Vec2 avatarSize{75, 65};

  // Without data the seat is empty.
  void Init(const RankItemData* data);
  void InitWithEmpty();
  // The player's own row: the downloaded entry (or "9999+" and "----" without one), always
  // with the player's own name and picture.
  void InitMe(const RankItemData* data);

 private:
  void ShowRankAndScore(const RankItemData& data);
  void ShowOwnAvatar();
};
