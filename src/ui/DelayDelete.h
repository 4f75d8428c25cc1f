#pragma once
// Small components of a panel's lifetime: delayed destruction for closing animations, the
// release hook, the close notification, tap blockers and the safe-area marker.
#include <functional>
#include <string>

#include "engine/scene/PointerEvents.h"
#include "engine/ui/Graphic.h"

// Destroys its object once `delayTime` seconds of scaled time have passed while it is
// enabled. Panel templates carry it disabled and enable it to close.
class DelayDelete : public engine::Component {
 public:
  float delayTime = 1;

  void Update() override;
  void ResetTime(float time) { delayTime = time; }
  // A close control of the template enables it (bound in the template).
  void StartDelete() { SetEnabled(true); }
};

// Tells the platform facade which panel's template may be released when its object goes.
class ReleaseUIPanel : public engine::Component {
 public:
  std::string releaseName;

  void OnDestroy() override;
};

// Runs the opener's action when its object is destroyed; the action must be set.
class ClosePanelCall : public engine::Component {
 public:
  std::function<void()> Call;

  void SetAction(std::function<void()> _callTo) { Call = std::move(_callTo); }
  void OnDestroy() override;
};

// Marks every click that reaches it as used, so nothing further acts on it.
class UIPureEventBlocker : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& data) override { data.Use(); }
};

// A graphic that draws nothing and only catches pointer hits.
class Empty4Raycast : public engine::MaskableGraphic {
 public:
  void AddDrawItems(engine::DrawList&) override {}

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

// A marker of the area that phones keep free; no behaviour.
class SafeArea : public engine::Component {};
