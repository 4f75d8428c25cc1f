#pragma once
// The pre-order panel: a name typed into the input is searched over the shop pool's items,
// and the marked goods can be listed. Both lists open over this panel without the backdrop,
// so closing a list returns to the input.
#include "engine/scene/GameObject.h"

namespace engine {
class InputField;
}

class UIShopYuGouPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIShopYuGouPanel";
  static constexpr const char* kListPanel = "UIShopYuGouDetailPanel";

  engine::Ref<engine::InputField> inputField;
  float jsscardRatio = 0.7f;
  float edRatio = 0.3f;
  float filterScore = 0.5f;

  void OnSearchClick();
  void OnCheckClick();
  void Close();
};
