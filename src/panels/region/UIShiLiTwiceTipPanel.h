#pragma once
// The second confirmation of the region choice: names the region; confirming stores it for
// good and opens the regional list.
#include <functional>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class UIShiLiTwiceTipPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIShiLiTwiceTipPanel";

  engine::Text* content = nullptr;
  int diquId = 0;
  std::function<void()> callback;

  void Init(int diquId, std::function<void()> action);
  void OnConfirmClick();
  void DeleteMy();

 private:
  bool confirmed_ = false;
};
