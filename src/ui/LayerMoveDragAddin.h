#pragma once
// A large picture dragged inside a smaller viewport, with background layers that follow at
// their own rates, a fling that slows after release and an animated move to a position. The
// component sits on the viewport, which takes the pointer; the last layer is the main one and
// stays inside the viewport. Positions are anchored positions in the viewport's units, pointer
// positions and deltas screen pixels, times scaled.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

namespace engine {
class RectTransform;
}

class LayerMoveDragAddin : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  std::vector<engine::RectTransform*> layerList;
  std::vector<float> layerMoveScale;  // one per layer but the main (last) one

  float distanceX = 0, distanceY = 0;  // fling velocity
  bool isDrag = false;                 // the fling runs
  float myWidth = 0, myHeight = 0;
  bool isMoveAniam = false;
  std::function<void()> MoveAniamCall;
  engine::Vec2 MoveTargetVec;
  float MoveAnimaTime = 0;
  float MoveAnimaSpeed = 0;
  float animatimemath = 0;
  engine::Vec2 starPos;
  bool starMove = false;
  double lastTime = 0, moveTime = 0;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void DragMove(engine::Vec2 pos);
  void SetLayerToPosition(engine::Vec2 pos, float fTime, std::function<void()> finishCall);
  void LookAtToPosistion(engine::Vec2 worldInPos, float fTime, std::function<void()> finishCall);
  engine::GameObject* GetMainLayer() const;

  void OnBeginDrag(engine::PointerEventData& e) override { BeginMove(e); }
  void OnDrag(engine::PointerEventData& e) override { StepMove(e); }
  void OnEndDrag(engine::PointerEventData& e) override { EndMove(e); }
  // The same as the drag events, for a viewport that is driven by raw pointer events.
  void OnPointerDown(engine::PointerEventData& e) { BeginMove(e); }
  void OnPointerMove(engine::PointerEventData& e) {
    if (starMove) StepMove(e);
  }
  void OnPointerUp(engine::PointerEventData& e) { EndMove(e); }

 private:
  void BeginMove(const engine::PointerEventData& e);
  void StepMove(const engine::PointerEventData& e);
  void EndMove(const engine::PointerEventData& e);
  void StopMoveAnima();
  engine::RectTransform* MainLayer() const { return layerList.empty() ? nullptr : layerList.back(); }
};
