#pragma once
// The bag page of the main tab bar: the player's pieces newest first, filtered by a tab
// (all, equipment, materials, manuals, trinkets), the count against the capacity, the
// details of the selected piece and the actions that apply to it. The rules (currency,
// equipment, arts, shop, bag level) stay in the data modules; the page reads them and asks.
#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/common/RowTicker.h"
#include "ui/TapGroup.h"

class ItemIcon;
class UIBagItem;
class UITalentAddin;

class UIBagPanel : public engine::Component {
 public:
  static constexpr const char* kPageName = "UIBagPanel";
  static constexpr const char* kCellPool = "UIBagNewItem";
  static constexpr const char* kSellPanel = "UIBagSellPanel";
  static constexpr const char* kUpgradePanel = "UIBagUpgradePanel";

  engine::Ref<engine::Image> imgQuality;
  engine::Ref<ItemIcon> imgIcon;
  engine::Ref<UITalentAddin> talentObj;
  engine::Ref<engine::GameObject> gongjiliAtkBg;
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::Text> txtDesc2;
  engine::Ref<engine::Text> txtNeed;
  engine::Ref<TapGroup> tapGroup;
  engine::Ref<engine::ScrollRect> bagItemView;
  std::shared_ptr<engine::TemplateAsset> bagItemPref;
  engine::Ref<engine::GameObject> emptyFlag;
  engine::Ref<engine::GameObject> lineObj;
  engine::Ref<engine::Text> txtCapacity;
  engine::Ref<engine::GameObject> btnUpgrade;
  engine::Ref<engine::GameObject> bagMaxFlag;
  engine::Ref<engine::Text> combineTip;
  engine::Ref<engine::Image> equipXing;
  engine::Ref<engine::GameObject> iconEffectRoot;
  engine::Ref<engine::GameObject> btnSell;
  engine::Ref<engine::GameObject> btnStronger;
  engine::Ref<engine::GameObject> btnDuiHuan;
  engine::Ref<engine::GameObject> btnWear;
  engine::Ref<engine::GameObject> btnCombine;
  engine::Ref<engine::GameObject> btnStudy;
  engine::Ref<engine::GameObject> btnUse;

  Currency::ItemList ItemList;
  std::vector<engine::Ref<UIBagItem>> bagItems;
  int curType = 0;
  int itemNum = 0;
  engine::Ref<UIBagItem> curSelect;
  engine::Ref<UIBagItem> wearWeaponItem;
  engine::Ref<UIBagItem> wearHuJiaItem;

  void Update() override;

  // The list builder: one cell per 0.01 s of unscaled time, never two in a frame.
  const RowTicker& loader() const { return loader_; }
  int loadIndex() const { return loader_.Next(); }

  void OnTapClick();
  void Select(UIBagItem* bagItem);
  UIBagItem* CurSelect() const { return curSelect.get(); }
  void SetCurSelect(UIBagItem* item);
  void RefreshSeletInfo();
  void RefreshSelect();
  void ResetUI();
  void RefreshOther();
  void SetWearWeapon(UIBagItem* item);
  void SetWearHuJia(UIBagItem* item);
  bool IsSellBtnShow() const;

  void OnSellClick();
  void OnSellConfirm();
  void OnStrongerClick();
  void OnWearOrUnWearClick();
  void OnCombineClick();
  void OnLearnClick();
  void OnDuiHuanClick();
  void OnUseClick();
  void OnUpgradeClick();
  void RemoveCurSelect();
  // What the upgrade dialog runs after a successful upgrade.
  void OnBagUpgraded();

  // The star bar of `stars` strengthening stars: stars shown in the current tier (1 to 5)
  // and the tier (1 for stars 1-5, 2 for 6-10, ...).
  static int ShownStars(int stars);
  static int StarTier(int stars);
  // The strengthening chance in percent with one decimal, for a ShouYi total and stars.
  static std::string StrongerChanceText(int64_t shouYi, int stars);

 private:
  void CreateItem(int index);
  void ClearItems();
  void BaseLayout();
  void EquipLayout();
  void CommonDetails(int id);
  void EquipmentDetails(int id, int index);
  void MaterialDetails(int id);
  void ManualDetails(int id, int index);
  void TrinketDetails(int id);
  // Whether the combine button applies to this material (and the tip with it).
  bool CombineShown(int id) const;
  std::string NeedLine(int attribute, int need) const;
  void StopIconPulse();

  RowTicker loader_{RowTicker::Clock::Unscaled, 0.01f};
};
