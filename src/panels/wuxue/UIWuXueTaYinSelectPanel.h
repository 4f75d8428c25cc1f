#pragma once
// The list of learnt arts the imprint bench chooses from: red-quality arts left out, the art
// already on the bench first, then by quality descending and kind ascending. Rows are built
// one after another (the first at once), on scaled time.
#include <functional>
#include <memory>
#include <vector>

#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/common/RowTicker.h"
#include "ui/UIItem.h"
#include "ui/UITalentAddin.h"

class UIWuXueTaYinSelectPanel;

class UIWuXueTaYinSelectItem : public engine::Component {
 public:
  engine::Ref<UIItem> item;
  engine::Ref<engine::Text> txtName;
  engine::Ref<UITalentAddin> talentAddin;
  engine::Ref<engine::GameObject> btnSave;
  engine::Ref<engine::GameObject> btnAlreadySave;
  engine::Ref<UIWuXueTaYinSelectPanel> owner;
  int wuxueId = 0;

  void Init(UIWuXueTaYinSelectPanel* owner_, int wuxueId_);
  void OnSaveClick();
  void OnAlreadySaveClick() {}
};

class UIWuXueTaYinSelectPanel : public engine::Component {
 public:
  std::shared_ptr<engine::TemplateAsset> pref;
  engine::Ref<engine::ScrollRect> itemView;
  int curWuXueId = 0;
  std::vector<std::shared_ptr<WuXueItemData>> loadList;
  // The next row to build.
  size_t loadIndex = 0;
  float loadCD = 0.01f;
  std::function<void(int)> selectFinish;

  int CurWuXueId() const { return curWuXueId; }

  void Init(int selectWuXueId, std::function<void(int)> selectFinish_);
  // Builds the row of `loadList[loadIndex]` and moves on.
  void CreateItem();
  void Select(int wuxueId);
  void Update() override;

  // The arts the list shows, in its order: learnt arts without the red-quality ones, the art
  // `chosenId` first, then by quality descending and kind ascending.
  static std::vector<std::shared_ptr<WuXueItemData>> ListArts(int chosenId);

 private:
  // Scaled time: the list stands still while the game's time scale is 0.
  RowTicker ticker_{RowTicker::Clock::Scaled};
};
