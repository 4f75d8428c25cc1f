#pragma once
// The world and friend ranking panel: uploads the player's score, downloads the top 100 and
// builds them as rows one by one with the player's own row pinned below; leads to the weekly
// reward, the name-and-avatar authorisation and sharing.
#include <memory>

#include "core/PlatformRecords.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class RawImage;
class ScrollRect;
}  // namespace engine
class TapGroup;
class UIWxRankItem;

class UIWxRankPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIWxRankPanel";

  engine::RawImage* friendRank = nullptr;
  TapGroup* tapGroup = nullptr;
  engine::Ref<engine::GameObject> jubaoTip;
  engine::ScrollRect* worldRank = nullptr;
  std::shared_ptr<engine::TemplateAsset> rankPref;
  engine::Ref<engine::GameObject> loading;
  UIWxRankItem* me = nullptr;
  engine::Ref<engine::GameObject> shouquanBtn;
  std::shared_ptr<RankData> player100Rank;
  bool isLoadDataFinish = false;

  void Start() override;
  void Update() override;

  void StartLoadFriendRank();
  void StartLoadWorldRank();
  void HideFriendRank();
  void HideWorldRank();
  void OnRankRewardClick();
  void OnShouQuanClick();
  void Hanren();
  void MakeRedReward();
  void DeleteMy();
  // The loading indicator's delayed action: the board is slow to come, and the player hears so.
  void OnLoadingTooLong();

  // The parent of the world rows.
  engine::GameObject* RowParent() const;
  // Starts the rows of `player100Rank` again (nothing without rows) and refills the own row.
  void ResetRank();
  // Rows of the answer are still to come.
  bool IsBuildingRows() const { return rows_.Building(); }

 private:
  void OnWorldRankLoaded();
  void CreateRow(int index);

  // One row per 0.01 s of unscaled time: a stopped game still fills the list.
  RowTicker rows_{RowTicker::Clock::Unscaled, 0.01f};
};
