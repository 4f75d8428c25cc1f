#pragma once
// Hides the listed objects while its panel is open and shows again, when the panel is
// destroyed, those that still exist. The list holds weak handles: an object destroyed
// meanwhile is skipped, never touched.
#include <vector>

#include "engine/scene/GameObject.h"

class OpenPanelCloseAddin : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> hideObjList;

  void SetHideObjList(const std::vector<engine::Ref<engine::GameObject>>& targetList) { hideObjList = targetList; }

  void Start() override;
  void OnDestroy() override;
};
