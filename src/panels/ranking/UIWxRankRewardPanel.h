#pragma once
// The weekly world-ranking reward: the top three, the player's rank with its reward, the
// reward table as rank bands, the countdown of the claim window and the claim button.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIItem;
class UIWxFrontRankItem;

// One band of the reward table.
class UIWxRankRewardItem : public engine::Component {
 public:
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  std::vector<engine::Ref<UIItem>> items;

  void Init(int configIndex);
};

class UIWxRankRewardPanel : public engine::Component {
 public:
  std::vector<engine::Ref<UIWxFrontRankItem>> frontRankItems;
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
  int loadIndex = 0;
  int loadLen = 0;
  float loadCD = 0.01f;
  float oneTimer = 0;
  int64_t releaseTime = 0;
  bool isInRewardTime = false;

  void Start() override;
  void Update() override;

  void InitRankData();
  void InitRewardList();
  void RefreshRewardState();
  void FormatReleaseTime();
  void OnGetClick();
  void DeleteMy();

 private:
  // One band row per `loadCD` of scaled time.
  RowTicker rewardRows_{RowTicker::Clock::Scaled};
};
