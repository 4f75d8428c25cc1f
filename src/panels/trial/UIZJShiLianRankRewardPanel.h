#pragma once
// "UIZJShiLianRankRewardPanel": a trial boss's ranking reward. The top three and the player's
// rank of that boss's ranking, the band it earns, the board's bands, the countdown to the
// start or the end of the claim window (the day after the boss's own day) and the claim.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "core/PlatformRecords.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"
#include "panels/common/ServerTimeGuard.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIItem;
class UIWxFrontRankItem;

// One band of the board's reward table.
class UIZJShiLianRankRewardItem : public engine::Component {
 public:
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  std::vector<engine::Ref<UIItem>> items;

  void Init(int configIndex);
};

class UIZJShiLianRankRewardPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIZJShiLianRankRewardPanel";

  std::vector<engine::Ref<UIWxFrontRankItem>> frontRankItems;
  engine::Text* txtTitle = nullptr;
  engine::Ref<engine::GameObject> rewardRoot;
  std::shared_ptr<engine::TemplateAsset> rewardPref;
  engine::Ref<engine::GameObject> Tip;
  engine::Ref<engine::GameObject> NoRewardFlag;
  engine::Ref<engine::GameObject> AlreadyGetFlag;
  engine::Ref<engine::GameObject> btnGet;
  engine::Ref<engine::GameObject> loading;
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  std::vector<engine::Ref<UIItem>> items;
  engine::Text* txtTimeState = nullptr;
  int loadStartIndex = 0;
  int loadEndIndex = -1;
  float loadTimer = 0;
  float loadCD = 0.01f;
  float oneTimer = 0;
  int64_t releaseTime = 0;
  bool isInRewardTime = false;
  int32_t bossId = 0;
  EZJShiLianBangType bangType = EZJShiLianBangType::None;
  bool isCheckWebTime = false;

  void Update() override;

  void Init(int32_t bossId);
  void InitRankData();
  void InitRewardList();
  void RefreshRewardState();
  // The player's rank on this boss's board; 9999 without this boss's ranking or an own row.
  int GetMyRank() const;
  void FormatReleaseTime();
  void OnGetClick();
  void DeleteMy();

  // The stored ranking when it is this boss's, else null.
  std::shared_ptr<RankData> OwnRanking() const;
  bool IsBuildingBands() const { return bands_.Building(); }

 private:
  void CreateRewardItem(int offset);
  void OnServerTime();

  // One band row per `loadCD` of scaled time, both ends of the board included.
  RowTicker bands_{RowTicker::Clock::Scaled};
  ServerTimeGuard timeGuard_;
};
