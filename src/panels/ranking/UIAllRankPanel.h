#pragma once
// The ranking list the platform layer supplies as ready records: one row per record, built
// one per 0.02 s from 0.05 s after the panel starts, and the player's own record pinned.
#include <memory>
#include <string>
#include <vector>

#include "core/PlatformRecords.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIAllRankItem : public engine::Component {
 public:
  engine::Image* playerIcon = nullptr;
  engine::Image* rankImg = nullptr;
  engine::Text* rankShow = nullptr;
  engine::Text* nameObj = nullptr;
  engine::Text* scoreObj = nullptr;
  // The picture request of this row is running.
  bool uwr = false;
  RankListConfigItem _curConfigItem;

  void Start() override;
  void SetItem(const RankListConfigItem& itemData, int index);
  void LoadIcon(const std::string& Path);
};

class UIAllRankPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ItemParent;
  std::shared_ptr<engine::TemplateAsset> RankItemClone;
  UIAllRankItem* MyItem = nullptr;
  engine::Ref<engine::GameObject> ShouquanBtn;
  float delay = 0.05f;
  std::vector<RankListConfigItem> _list;
  int index = 0;

  void Start() override;
  void Update() override;

  void ResetInit();
  void CreatorItem();
  void ResetMyRank();
  void CheckIsCanShowRank();
  void Shouquan();
  void DeleteMy();

 private:
  // One row per 0.02 s of scaled time.
  RowTicker rows_{RowTicker::Clock::Scaled, 0.02f};
};
