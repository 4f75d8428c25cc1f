#pragma once
// The scripture pavilion page of the trial-boss panel: the pavilion's entries as rows under a
// scroll view, one row per step of scaled time, in table order.
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "panels/common/RowTicker.h"

class UIZJShiLian_CangJingGePanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIZJShiLian_CangJingGePanel";

  engine::Ref<engine::ScrollRect> itemView;
  std::shared_ptr<engine::TemplateAsset> pref;
  float createCD = 0.01f;
  // The table's rows when the page started.
  int createLen = 0;

  void Init();
  // The next row to build.
  int CreateIndex() const { return ticker_.Next(); }
  bool Creating() const { return ticker_.Building(); }

  void Start() override { Init(); }
  void Update() override;

 private:
  void CreateItem(int index);

  RowTicker ticker_{RowTicker::Clock::Scaled};
};
