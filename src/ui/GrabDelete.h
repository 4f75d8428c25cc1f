#pragma once
// Ties a blurred backdrop's life to its panel: when the panel is destroyed the backdrop goes
// too, unless the panel was told to leave it for the panel that replaces it.
#include "engine/scene/GameObject.h"

class GrabDelete : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _grabPanel;
  bool noCancel = false;

  void SetGrabPanel(engine::GameObject* grabObj) { _grabPanel = grabObj; }
  engine::GameObject* GetBlurPanel() const { return _grabPanel.get(); }
  // Keeps the backdrop and destroys this panel.
  void NoDestroyCallDes();

  void OnDestroy() override;
};
