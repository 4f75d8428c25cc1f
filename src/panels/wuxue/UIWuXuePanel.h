#pragma once
// The martial-arts page of the main tab bar: one tab per art kind, the names of the learnt
// arts of the chosen kind, and the card of the selected art with its upgrade button. The
// rules (costs, growth, the active art, red dots) stay in the WuXue module; the page reads
// them and asks it to upgrade.
#include <memory>
#include <string>
#include <vector>

#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CheckRedAddin.h"
#include "ui/TapGroup.h"
#include "ui/UIResumeButton.h"

class UIWuXuePanel;

class UIWuXueNameItem : public engine::Component {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::GameObject> qiyongFlag;
  engine::Ref<engine::GameObject> selectFlag;
  engine::Ref<engine::GameObject> normalFlag;
  engine::Ref<CheckRedAddin> redPoint;
  std::shared_ptr<WuXueItemData> itemData;
  engine::Ref<UIWuXuePanel> owner;

  const std::shared_ptr<WuXueItemData>& ItemData() const { return itemData; }
  int Id() const { return itemData ? itemData->id : 0; }

  void Init(const std::shared_ptr<WuXueItemData>& item, UIWuXuePanel* owner_);
  bool SetEquipFlag(int equipId);
  void ResetSelect(bool isSelect);
  void OnClick();
  // A row that goes away (tab change, page hidden or closed) marks its art as seen.
  void OnDisable() override;
};

class UIWuXuePanel : public engine::Component {
 public:
  static constexpr const char* kPath = "Canvas/RootPanel/MainPanel/TopLayer/UIWuXuePanel";
  static constexpr const char* kUpgradeSound = "upgrade.wav";
  static constexpr const char* kAdsName = "ads_wuxue_upgrade";

  engine::Ref<engine::Text> TipsShow;
  engine::Ref<TapGroup> tapGroup;
  engine::Ref<engine::GameObject> EmptyFlag;
  engine::Ref<engine::GameObject> lineObj;
  engine::Ref<engine::GameObject> Normal;
  engine::Ref<engine::GameObject> itemList;
  std::shared_ptr<engine::TemplateAsset> itemPref;
  engine::Ref<engine::Image> imgJianYing;
  engine::Ref<engine::GameObject> TalentObj;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtAttr1Name;
  engine::Ref<engine::Text> txtAttr1Value;
  engine::Ref<engine::Text> txtAttr2Name;
  engine::Ref<engine::Text> txtAttr2Value;
  engine::Ref<engine::Text> txtAttr3Name;
  engine::Ref<engine::Text> txtAttr3Value;
  engine::Ref<UIResumeButton> resumeBtn;
  engine::Ref<engine::GameObject> maxFlag;
  engine::Ref<engine::Text> txtNeedAttribute;
  engine::Ref<engine::Text> txtAutoUseTip;

  // The module's own list of the shown kind; read only while the rows are made.
  WuXueData::List* list = nullptr;
  std::vector<engine::Ref<UIWuXueNameItem>> nameItems;
  engine::Ref<UIWuXueNameItem> selectItem;
  int selectId = 0;
  engine::Ref<UIWuXueNameItem> curQiyongItem;

  void Start() override;

  void OnTapClick();
  void OnUpgradeClick();
  void OnNameItemClick(UIWuXueNameItem* item) { Select(item); }
  void Select(UIWuXueNameItem* item);
  void Refresh(bool isSame);
  void UpdateLvStateFlush();
  void RefreshUpgradeBtn();
  void ResetWuXue(EWuXueType type);
  void CreateNameItems();
  void ClearNameItems();
  UIWuXueNameItem* GetCurSelect() const { return selectItem.get(); }

  // The cost the button shows for an upgrade from `lv`: the module's cost x 1.05 in double
  // precision, truncated (the module charges its own single-precision product).
  static int64_t ShownCost(int id, int lv);

 private:
  // Steps 3 to 6 of Refresh: level, name, attributes, the upgrade button.
  void RefreshCard();
  void AnimatePicture();
  int ActiveIdOfTab() const;
  static void PlayUpgradeSound();

  std::string shownPicture_;
};

// The main menu's martial-arts entry: listens to the currency and upgrade events (the dot
// itself is the entry's CheckRedAddin).
class WuXueBtn : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void RefreshWuXueUpgrade(const std::string&, const std::string&, const std::string&) {}

 private:
  bool listening_ = false;
};
