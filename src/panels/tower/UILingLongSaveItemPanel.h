#pragma once
// The store panel of one tapped slot: the stored pieces and the bag's items in one list by
// quality, built a row at a time on scaled time. Rows store into the tower and take out of it.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Currency.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "panels/common/RowTicker.h"

class UILingLongSaveItem;

class UILingLongSaveItemPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UILingLongSaveItemPanel";
  static constexpr const char* kRowPool = "UILingLongSaveItem";

  int32_t slotId = 0;
  engine::Ref<engine::ScrollRect> itemView;
  std::shared_ptr<engine::TemplateAsset> itemPref;
  std::vector<std::shared_ptr<CurrencyItem>> loadList;
  std::vector<std::shared_ptr<CurrencyItem>> saveItemIndexList;
  // Seconds of scaled time between two rows; the ticker counts the rows built.
  float loadCD = 0.01f;

  void Init(int32_t slotId_);
  void GetItemToCreate();
  void OnSaveItem(UILingLongSaveItem* item);
  void OnGetItem(UILingLongSaveItem* item);
  void Close();

  void Update() override;

  bool IsSaved(const CurrencyItem& record) const;
  // The next row to build.
  int32_t LoadIndex() const { return ticker_.Next(); }

 private:
  void CreateItem(int index);

  RowTicker ticker_{RowTicker::Clock::Scaled};
};
