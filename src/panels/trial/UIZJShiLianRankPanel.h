#pragma once
// "UIZJShiLianRankPanel": a trial boss's damage ranking. On the boss's own day the stored best
// damage is uploaded before the top 100 are read; the rows are built one by one under the
// list with the player's own row pinned below; leads to the ranking reward and to the
// name-and-avatar authorisation.
#include <cstdint>
#include <memory>

#include "core/PlatformRecords.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine
class TapGroup;
class UIZJShiLianRankItem;

class UIZJShiLianRankPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIZJShiLianRankPanel";
  static constexpr float kRowStep = 0.01f;

  engine::Text* txtTitle = nullptr;
  engine::Text* txtTip = nullptr;
  TapGroup* tapGroup = nullptr;
  engine::ScrollRect* ShiLianRank = nullptr;
  std::shared_ptr<engine::TemplateAsset> rankPref;
  engine::Ref<engine::GameObject> loading;
  UIZJShiLianRankItem* me = nullptr;
  engine::Ref<engine::GameObject> shouquanBtn;
  engine::Ref<engine::GameObject> rewardEnter;
  std::shared_ptr<RankData> player100Rank;
  bool isLoadDataFinish = false;
  int32_t bossId = 0;

  void Update() override;

  void Init(int32_t bossId);
  void ShowRank();
  // Starts the rows of `player100Rank` again (nothing without rows) and refills the own row.
  void ResetRank();
  // Destroys the rows built so far and stops building.
  void ClearRank();
  void OnRankRewardEnterClick();
  void OnShouQuanClick();
  void CheckIsOpenRewardEnter();
  void DeleteMy();

  engine::GameObject* RowParent() const;
  bool IsBuildingRows() const { return rows_.Building(); }

 private:
  void OnRankLoaded();
  void CreateRankItem(int index);

  // Unscaled: a game held still (an advert) still fills the list.
  RowTicker rows_{RowTicker::Clock::Unscaled, kRowStep};
};
