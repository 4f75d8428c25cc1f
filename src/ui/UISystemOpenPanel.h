#pragma once
// The feature-unlock pop-up ("UISystemOpenPanel", opened by the pop-up queue with the feature
// id as its extra value). 0.05 s (scaled) after it opens it reads the id, shows the feature's
// name and icon and, for a feature whose icon does not fly, opens the feature at once. Its
// end (OpenFinish, bound in the template) opens a flying feature through the flight panel
// "UIFlySystemIconPanel", or at once when the feature's gate is gone.
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UISystemOpenPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UISystemOpenPanel";
  static constexpr const char* kFlightPanelName = "UIFlySystemIconPanel";

  engine::Image* IconShow = nullptr;
  engine::Text* font = nullptr;
  int system_id = -1;
  float fdt = 0.05f;

  void ResetInit();
  void SetSystemId(int SystemId);
  void OpenFinish();

  void Update() override;
  void OnDestroy() override;

 private:
  void ReadSystemId();
};
