#pragma once
// The recharge panel: the privilege experience box over two tabs, the recharge tiers (tab 0)
// and the ingot shop (tab 1). The selected tab's list is built one group of three rows per
// 0.01 s of game time.
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class ScrollRect;
}
class TapGroup;
class UITeQuanExpBox;

class UIChongZhiPanel : public engine::Component {
 public:
  static constexpr int kRowsPerGroup = 3;

  engine::Ref<UITeQuanExpBox> expBox;
  engine::Ref<TapGroup> tapGroup;
  engine::Ref<engine::ScrollRect> shopView;
  std::vector<std::shared_ptr<engine::TemplateAsset>> showGroup;
  int showGroupIndex = 0;
  int loadLen = 0;
  int loadIndex = -1;
  float loadCD = 0.01f;

  void Start() override { RefreshExpBox(); }
  void Update() override;

  void RefreshExpBox();
  void OnChongZhiClick();
  void OnYuanBaoShopClick();
  // The tab the panel opens on; only before the tab group has started.
  void SetInitShowIndex(int index);
  void CreateGroup();
  // Groups of the current list are still to come.
  bool Loading() const { return ticker_.Building(); }
  // The panel's close control (its template binds it).
  void Close();

 private:
  void Rebuild(int groupIndex, int len);
  // One group per step of scaled time.
  RowTicker ticker_{RowTicker::Clock::Scaled};
  // The frame the list was (re)built in: its second group waits for a later frame.
  int64_t builtFrame_ = -1;
  engine::GameObject* Content() const;
};
