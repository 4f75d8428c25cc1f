#pragma once
// What the tournament and regional reward panels share: the own rank with the reward it
// earns, the reward table as band rows, the claim window of the whole reward day with its
// countdown, and the claim that first asks the server's clock. Each panel names its rank,
// its band table, its module and its flags.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"
#include "panels/common/ServerTimeGuard.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIItem;

class WeeklyRankRewardPanel : public engine::Component {
 public:
  using Pairs = std::array<std::pair<int, int>, 5>;

  engine::Ref<engine::GameObject> rewardRoot;
  std::shared_ptr<engine::TemplateAsset> rewardPref;
  engine::Ref<engine::GameObject> Tip;
  engine::Ref<engine::GameObject> NoRewardFlag;
  engine::Ref<engine::GameObject> AlreadyGetFlag;
  engine::Ref<engine::GameObject> btnGet;
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  std::vector<engine::Ref<UIItem>> items;
  engine::Text* txtTimeState = nullptr;
  engine::Ref<engine::GameObject> loading;
  int loadIndex = 0;
  int loadLen = 0;
  float loadTimer = 0;
  float loadCD = 0.01f;
  float oneTimer = 0;
  int64_t releaseTime = 0;
  bool isInRewardTime = false;
  bool isCheckWebTime = false;

  void Update() override;

  // Own rank and rewards, reward list, window state, in that order.
  void Build();
  virtual void InitRankData() = 0;
  void InitRewardList();
  void RefreshRewardState();
  void FormatReleaseTime();
  void OnGetClick();
  void DeleteMy();
  // The claim asked the server's clock and waits for its answer.
  bool IsClaimPending() const { return guard_.Pending(); }

  // Fills the cells of `items` from the reward pairs at the same positions; empty pairs
  // leave their cells as the template has them.
  static void FillCells(const Pairs& pairs, const std::vector<engine::Ref<UIItem>>& cells);
  // A rank as the badge (1 to 3) or as capped digits ("9999+" for 0 or less and above 9999).
  static void ShowRank(engine::Image* img, engine::Text* txt, int64_t rank);

 protected:
  // The reward weekday parameter of the ranking.
  virtual int RewardWeekParameter() const = 0;
  virtual int BandCount() const = 0;
  virtual void InitBandRow(engine::GameObject* row, int index) = 0;
  virtual bool IsClaimed() const = 0;
  virtual bool CanClaimToday() const = 0;
  virtual bool ExecuteClaim() = 0;
  // Button, flags and tip of the window state.
  virtual void ShowState(bool claimed) = 0;

  static void Show(const engine::Ref<engine::GameObject>& obj, bool on);
  void SetTip(const char* key);

 private:
  void OnClaimTime();

  RowTicker rewardRows_{RowTicker::Clock::Scaled};
  ServerTimeGuard guard_;
};
