#pragma once
// The pre-ordered goods found in the present offer, shown before a refresh: continue runs the
// refresh and closes; the close control closes and refreshes nothing.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

class UIShopYuGouSuccessPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIShopYuGouSuccessPanel";

  engine::Ref<engine::ScrollRect> itemView;
  // Cells placed in the template; the first is the model of any further one.
  std::vector<engine::Ref<engine::GameObject>> items;
  std::function<void()> continueCallback;

  void Init(const std::vector<int>& shopIdList, std::function<void()> continueCallback_);
  void OnContinueClick();
  void Close();

 private:
  bool closing_ = false;
};
