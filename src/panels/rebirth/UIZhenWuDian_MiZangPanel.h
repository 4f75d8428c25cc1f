#pragma once
// The hall's artifact page: one row per artifact of the table, built one per 0.01 s of
// unscaled time, each with its price or owned look; the first-purchase tip; the owned-artifact
// button. A purchase redraws the rows and the tip at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/RowTicker.h"

class UIZhenWuDian_MiZangPanel;

class UIZhenWuShenQiItem : public engine::Component {
 public:
  static constexpr const char* kCardPanel = "UIShenQiDetailPanel";

  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::GameObject> Price;
  engine::Ref<engine::GameObject> flag;
  engine::Ref<engine::GameObject> selectMask;
  int32_t id = 0;
  engine::Ref<UIZhenWuDian_MiZangPanel> owner;

  int32_t ID() const { return id; }
  void Init(int32_t shenqiId, UIZhenWuDian_MiZangPanel* page);
  void Refresh();
  void OnClick();
};

class UIZhenWuDian_MiZangPanel : public engine::Component {
 public:
  std::shared_ptr<engine::TemplateAsset> pref;
  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::GameObject> firstTip;
  float loadTimerCD = 0.01f;
  std::vector<engine::Ref<UIZhenWuShenQiItem>> itemList;

  void Start() override;
  void Update() override { ticker_.Tick(); }
  void OnDestroy() override;

  void Init();
  void Refresh();
  // Builds the row of one table index (the ticker hands them out in order).
  void CreateItem(int index);

  int32_t loadIndex() const { return ticker_.Next(); }
  int32_t loadLength() const { return ticker_.Count(); }

 private:
  void OnBuyShenQi(const std::string&, const std::string&, const std::string&);

  RowTicker ticker_{RowTicker::Clock::Unscaled};
  bool listening_ = false;
};
