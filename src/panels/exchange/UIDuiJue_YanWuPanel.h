#pragma once
// The duel exchange page of the duel panel: the duel shop's entries as rows, one row per step
// of unscaled time, in table order.
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

class UIDuiJueYanWuItem;

class UIDuiJue_YanWuPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIDuiJue_YanWuPanel";

  std::shared_ptr<engine::TemplateAsset> pref;
  engine::Ref<engine::GameObject> Root;
  float loadTimerCD = 0.01f;
  // The table's rows when the page started.
  int loadLength = 0;
  std::vector<engine::Ref<UIDuiJueYanWuItem>> itemList;

  void Init();
  // The next row to build.
  int LoadIndex() const { return ticker_.Next(); }
  bool Loading() const { return ticker_.Building(); }

  void Start() override { Init(); }
  void Update() override;

 private:
  void CreateItem(int index);

  RowTicker ticker_{RowTicker::Clock::Unscaled};
};
