#pragma once
// "UIShouquanPanel": asks the platform for the player's name and avatar; on success it opens
// the panel it was given (when any) and closes, on failure it just closes.
#include <string>

#include "engine/scene/GameObject.h"

class UIWxShouquanPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIShouquanPanel";

  void Init(const std::string& successOpenPanel);
  void DeleteMy();
};
