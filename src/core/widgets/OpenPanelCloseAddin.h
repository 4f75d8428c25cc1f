#pragma once
// Hides the listed objects while its panel is open and shows again, when the panel is
// destroyed, those that still exist.
// Stand-in of the shared widget until the interface layer supplies its own.
#include <vector>

#include "engine/scene/GameObject.h"

class OpenPanelCloseAddin : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> hideObjList;

  void SetHideObjList(const std::vector<engine::Ref<engine::GameObject>>& targetList) { hideObjList = targetList; }

  void Start() override;
  void OnDestroy() override;
};
