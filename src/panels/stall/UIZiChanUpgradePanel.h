#pragma once
// The level-up of one market stall: its name, the income the next level adds, and the
// materials of the step (a cell for each of the stall's five material columns that names an
// item and a count). The background grows for a second row of cells.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIBagUpgradeItem;

class UIZiChanUpgradePanel : public engine::Component {
 public:
  static constexpr engine::Vec2 kOneRowSize{700, 714};
  static constexpr engine::Vec2 kTwoRowSize{700, 918};
  // Cells beyond this many take a second row.
  static constexpr int kCellsInOneRow = 3;

  int32_t fangshiid = 0;
  engine::Ref<engine::Text> TitleShow;
  engine::Ref<engine::Text> XiaoguoShow;
  engine::Ref<engine::RectTransform> Bg;
  // One cell per material column of the stall table, in column order.
  std::vector<engine::Ref<UIBagUpgradeItem>> itemArray;

  void SetFangshiId(int32_t id);
  void ResetInit();
  void LvUpZican();
  void Close();

  // The materials shown by the last ResetInit.
  int ShownCells() const { return shown_; }

 private:
  int shown_ = 0;
};
