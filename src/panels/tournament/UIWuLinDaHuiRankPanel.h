#pragma once
// The tournament ranking: refreshes the game clock from the server, lets the module roll the
// period over, uploads the player's count, then downloads the top 100; the first three fill
// the cards, the rest are built as rows one by one, and the player's own row is pinned.
#include <memory>
#include <vector>

#include "core/PlatformRecords.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class ScrollRect;
}
class UIWuLinDaHuiRankItem;
class UIWxFrontRankItem;

class UIWuLinDaHuiRankPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIWuLinDaHuiRankPanel";

  std::vector<engine::Ref<UIWxFrontRankItem>> frontRankItems;
  engine::ScrollRect* rankScroll = nullptr;
  std::shared_ptr<engine::TemplateAsset> rankPref;
  engine::Ref<engine::GameObject> loading;
  UIWuLinDaHuiRankItem* me = nullptr;
  engine::Ref<engine::GameObject> shouquanBtn;
  engine::Ref<engine::GameObject> rewardEnter;
  engine::Ref<engine::GameObject> emptyFlag;
  std::shared_ptr<RankData> player100Rank;
  bool isLoadDataFinish = false;
  int createRankIndex = 0;
  float createRankTimer = 0;

  void Start() override { Init(); }
  void Update() override;

  void Init();
  void ShowRank();
  void ResetRank();
  void OnRankRewardEnterClick();
  void OnShouQuanClick();
  // Bound to the tournament's day change: the panel opens anew on the new day.
  void OnNextDay();
  void DeleteMy();

  engine::GameObject* RowParent() const;
  bool IsBuildingRows() const { return rows_.Building(); }

 private:
  void OnTimeAnswer();
  void OnRankAnswer(std::shared_ptr<RankData> rankData);
  void CreateRow(int index);

  // Rows from the fourth entry on, one per 0.01 s of unscaled time.
  RowTicker rows_{RowTicker::Clock::Unscaled, 0.01f};
};
