#pragma once
// The text of a floating fight text (template "Common/Piaozi"), parked in the pool "piaoZi".
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class UIPiaoziAddin : public engine::Component {
 public:
  static constexpr const char* kPoolName = "piaoZi";

  engine::Text* show = nullptr;

  void ResetText(const std::string& text);
  // Parks its own object in the pool "piaoZi".
  void DeleteMy();
};
