#pragma once
// An item cell with a line of the amount owned against the amount needed, green when it is
// enough and red when not.
#include <cstdint>

#include "engine/ui/Text.h"
#include "ui/UIItem.h"

class UIItemResumeState : public engine::Component {
 public:
  engine::Ref<UIItem> item;
  engine::Ref<engine::Text> txtNum;

  void Init(int configId, int64_t needNum);
  void HideItem() { Show(false); }
  void ShowItem() { Show(true); }

 private:
  void Show(bool on);
};
