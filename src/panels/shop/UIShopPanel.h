#pragma once
// The shop page of the main tab bar: the goods on offer (built a row at a time), the shop and
// guest levels, the refreshes with their recovery countdown, the advert that adds refreshes
// and its cooldown, and the entries of the upgrade, guest-level and pre-order panels. The
// shop module owns the goods and the rules; the page shows them and asks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Shop.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/common/RowTicker.h"

class UIAdsButton;

class UIShopPanel : public engine::Component {
 public:
  static constexpr const char* kPath = "Canvas/RootPanel/MainPanel/TopLayer/UIShopPanel";
  static constexpr const char* kRowPool = "UIShopItem";
  static constexpr const char* kAdsName = "ads_shop_add_refresh_cnt";
  static constexpr const char* kSuccessPanel = "UIShopYuGouSuccessPanel";

  std::shared_ptr<engine::TemplateAsset> pref;
  engine::Ref<engine::ScrollRect> itemView;
  engine::Ref<engine::Text> txtLvDesc;
  engine::Ref<engine::GameObject> upgradeBtn;
  engine::Ref<engine::GameObject> maxShopFlag;
  engine::Ref<engine::GameObject> btnYuGou;
  engine::Ref<engine::GameObject> GuiBinEnter;
  engine::Ref<engine::Text> txtGuiBinLv;
  engine::Ref<engine::Text> txtTalentAdd;
  engine::Ref<engine::Text> txtAds;
  engine::Ref<engine::Text> txtRefreshCnt;
  engine::Ref<engine::Text> txtRefreshTime;
  engine::Ref<UIAdsButton> AdsButton;
  engine::Ref<engine::Text> txtCdTime;
  // Seconds of unscaled time between two rows.
  float loadCD = 0.01f;
  // The goods as listed when the build began (the module's entries themselves).
  std::vector<std::shared_ptr<ShopItemData>> shopItems;
  // The shown recovery countdown, taken from the module on every Refresh.
  float recoverTimer = 0;
  std::vector<int> yugouSuccessList;

  void Start() override;
  // A tab page hidden and shown again takes the module's countdowns afresh.
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void ResetItems();
  void Refresh();
  void RefreshGuiBin();
  // Every row goes back to the pool.
  void Clear();
  void FormatRecoverTime();
  void ExecuteRefresh();
  void OnRefreshClick();
  void OnAdsFinish();

  void OnRecoverShopRefreshCnt(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void OnBuyShopItem(const std::string&, const std::string&, const std::string&) { ResetItems(); }
  void OnShopUpgrade(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void OnGuiBinUpgrade(const std::string&, const std::string&, const std::string&) { RefreshGuiBin(); }

  // The next entry of `shopItems` the builder looks at.
  int LoadIndex() const { return loadIndex_; }
  bool Building() const { return ticker_.Building(); }

 private:
  void CreateItem();
  void RefreshCooldown();

  RowTicker ticker_{RowTicker::Clock::Unscaled};
  int loadIndex_ = 0;
  bool listening_ = false;
  // The seconds last written to the countdown texts (-1: none yet), so they are set only
  // when what they show changes.
  int64_t shownRecover_ = -1;
  int64_t shownCd_ = -1;
};
