#pragma once
// The shop upgrade: the goods the next shop level adds (one cell per 0.01 s of unscaled
// time) and the silver price. Short of silver by at most 200000, a rewarded advert upgrades
// with all the silver in hand.
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "panels/common/RowTicker.h"

class UIResumeButton;

class UIShopUpgradePanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIShopUpgradePanel";
  static constexpr const char* kAdsName = "ads_shop_upgrade";
  static constexpr int64_t kAdsShortfallMax = 200000;

  std::shared_ptr<engine::TemplateAsset> pref;
  engine::Ref<engine::ScrollRect> itemView;
  engine::Ref<UIResumeButton> resumeButton;
  std::vector<int> shopItems;
  float loadCD = 0.01f;

  void Start() override;
  void Update() override { ticker_.Tick(); }

  void ResetItems();
  void Refresh();
  void OnUpgadeClick();
  void Close();

  int LoadIndex() const { return ticker_.Next(); }

 private:
  void CreateItem(int index);

  RowTicker ticker_{RowTicker::Clock::Unscaled};
};
