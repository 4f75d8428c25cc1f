#pragma once
// A list of goods to mark for pre-order: the search's result or the goods already marked,
// one row per 0.01 s of scaled time, the first after 0.01 s. Each row marks and unmarks its
// item in the shop module's pre-order list.
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/common/RowTicker.h"

class Shop;
class UIItem;

class UIShopYuGouItem : public engine::Component {
 public:
  engine::Ref<UIItem> item;
  engine::Ref<engine::GameObject> yuGouBtn;
  engine::Ref<engine::GameObject> cancelBtn;
  engine::Ref<engine::GameObject> Flag;
  int itemId = 0;
  bool isYuGou = false;

  void Init(int itemId_, bool isYuGou_);
  void Refresh();
  void OnClick();
};

class UIShopYuGouDetailPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::ScrollRect> itemView;
  std::shared_ptr<engine::TemplateAsset> itemPref;
  engine::Ref<engine::GameObject> emptyFlag;
  float loadCD = 0.01f;
  std::vector<int> poolItems;
  Shop* shopData = nullptr;

  void Update() override { ticker_.Tick(); }

  // The marked goods as they are now: a mark removed while the list is built keeps its row.
  void InitWithAlreadyYuGouItem();
  void InitWithSearchItem(const std::vector<int>& list);
  void Close();

  int LoadIndex() const { return ticker_.Next(); }

 private:
  void StartList();
  void CreateItem(int index);

  RowTicker ticker_{RowTicker::Clock::Scaled};
};
