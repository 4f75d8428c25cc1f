#pragma once
// The gate of a feature on its button or tab: 0 hidden, 1 shown but locked (greyed), 2 open.
// It applies its state on its first frame and then only when asked; EventCheckSystem starts
// the feature's unlock when its conditions hold.
#include <vector>

#include "config/ConfigEnums.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

class SystemCheckAddin : public engine::Component {
 public:
  ESystemType _type = ESystemType::None;
  std::vector<engine::Ref<engine::Image>> NoCtrlArray;
  engine::Ref<engine::GameObject> FlyToIcon;
  bool isCheck = true;

  void Start() override;
  void Update() override;

  int IsCheckOpen() const;
  void ShowNoOpen();
  void SetState(int state);
  void EventCheckSystem();
  engine::GameObject* GetFlyToTarget() const { return FlyToIcon.get(); }
  void SetOpenBtnIconNoShow();
  void OpenIcon();

 private:
  void CheckType() const;
};
