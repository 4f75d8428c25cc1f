#pragma once
// A button that opens one panel asset over a blurred backdrop of its own: the backdrop
// "UIGrabPassPanel" under "Canvas" first, then, when the backdrop's fade-in ends, the panel
// from the referenced asset under the backdrop, named with the asset's identifier and tied
// to the backdrop (GrabDelete). A panel load that fails removes the backdrop again: a
// backdrop with no panel would cover the screen with nothing to close it.
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/scene/GameObject.h"

class OpenBlurUIPanel : public engine::Component {
 public:
  engine::AssetReference UIPanelAsset;
  std::vector<engine::Ref<engine::GameObject>> hideObj;
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::GameObject> _grabPanel;
  engine::Ref<engine::GameObject> _uipanel;

  void Start() override;
  void ClickOpen();
  // Replaces the open panel by the panel template `panelName` on the same backdrop.
  void AganOpen(const std::string& panelName);

 private:
  void OpenReferencedPanel();
  // The backdrop stays only while a panel stands on it.
  void DropBackdropWithoutPanel(const engine::Ref<engine::GameObject>& backdrop);
};
