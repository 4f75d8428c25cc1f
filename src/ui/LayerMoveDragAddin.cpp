/*
 * Moves the layers from three sources, pointer drags, a fling and an animated move, which all go
 * through DragMove so that the bounds hold for each. StepMove gathers the fling in distanceX and
 * distanceY while the pointer moves, EndMove releases it by setting isDrag, and LateUpdate plays
 * and slows it. SetLayerToPosition starts the animated move that Update carries out. The fling and
 * the animated move exclude each other: starting the move clears the fling, and EndMove releases
 * none while the move runs.
 */
#include "ui/LayerMoveDragAddin.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(LayerMoveDragAddin, engine::Component) {
  type.Field("layerList", &LayerMoveDragAddin::layerList);
  type.Field("layerMoveScale", &LayerMoveDragAddin::layerMoveScale);
}

using engine::Time;
using engine::Vec2;

// The viewport size is read once, so the bounds in DragMove do not follow a later resize.
void LayerMoveDragAddin::Start() {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    Vec2 size = rt->size();
    myWidth = size.x;
    myHeight = size.y;
  }
}

engine::GameObject* LayerMoveDragAddin::GetMainLayer() const {
  engine::RectTransform* main = MainLayer();
  return main ? main->gameObject() : nullptr;
}

void LayerMoveDragAddin::DragMove(Vec2 pos) {
  engine::RectTransform* main = MainLayer();
  if (!main) return;
  const Vec2 p = main->anchoredPosition;
  const Vec2 s = main->size();
  // Each axis stops at the bound the main layer reaches; the other layers then stay still on it.
  auto clampAxis = [](float n, float view, float size, bool& clamped) {
    // A view of 1000 and a layer of 3000 give bounds of -1000 and 1000, so a layer at 950 dragged
    // by 100 stops at 1000 and counts as clamped.
    const float low = view / 2 - size / 2, high = size / 2 - view / 2;
    clamped = true;
    if (n <= low) return low;
    if (n >= high) return high;
    clamped = false;
    return n;
  };
  bool clampX = false, clampY = false;
  const float nx = clampAxis(p.x + pos.x, myWidth, s.x, clampX);
  const float ny = clampAxis(p.y + pos.y, myHeight, s.y, clampY);
  main->anchoredPosition = Vec2{nx, ny};
  const Vec2 follow{clampX ? 0.0f : pos.x, clampY ? 0.0f : pos.y};
  // The last layer has already moved, so the loop ends before it. A layer without a rate gets 0
  // and stays still.
  for (size_t i = 0; i + 1 < layerList.size(); ++i) {
    engine::RectTransform* layer = layerList[i];
    if (!layer) continue;
    const float rate = i < layerMoveScale.size() ? layerMoveScale[i] : 0.0f;
    layer->anchoredPosition = layer->anchoredPosition + Vec2{follow.x * rate, follow.y * rate};
  }
}

void LayerMoveDragAddin::BeginMove(const engine::PointerEventData& e) {
  moveTime = lastTime = Time::time();
  starMove = true;
  starPos = e.position;
  distanceX = distanceY = 0;
  isDrag = false;
  DragMove(Vec2{e.delta.x * 0.8f, e.delta.y * 0.8f});
}

void LayerMoveDragAddin::StopMoveAnima() {
  isMoveAniam = false;
  MoveAnimaTime = 0;
}

void LayerMoveDragAddin::StepMove(const engine::PointerEventData& e) {
  if (isMoveAniam) {
    // A drag step cancels the animated move and does nothing else.
    StopMoveAnima();
    DragMove(Vec2{0, 0});
    isDrag = false;
    distanceX = distanceY = 0;
    return;
  }
  isDrag = false;
  const Vec2 d = e.position - starPos;
  const double now = Time::time();
  // The time since the last step, counted in thirtieths of a second: 1/60 s gives 0.5. A drag of
  // 10 pixels in such a frame then adds 10 * (1/60) * 8 / 0.5, about 2.7, to the fling.
  float k = static_cast<float>((now - lastTime) * 30.0);
  // Two steps at the same clock time would otherwise divide by zero below.
  if (now == lastTime) k = 0.03f;
  const float dt = Time::deltaTime();
  distanceX += d.x * dt * 8 / k;
  distanceY += d.y * dt * 8 / k;
  DragMove(Vec2{d.x * 0.8f, d.y * 0.8f});
  starPos = e.position;
  lastTime = now;
}

void LayerMoveDragAddin::EndMove(const engine::PointerEventData&) {
  starMove = false;
  if (isMoveAniam) return;
  if (Time::time() - moveTime >= 0.3) distanceX = distanceY = 0;  // a slow drag leaves no fling
  isDrag = true;
}

void LayerMoveDragAddin::SetLayerToPosition(Vec2 pos, float fTime, std::function<void()> finishCall) {
  engine::RectTransform* main = MainLayer();
  if (!main) return;
  const Vec2 d = pos - main->anchoredPosition;
  // A time of 0 jumps within this call and does not run finishCall.
  if (fTime == 0) {
    DragMove(d);
    return;
  }
  MoveAniamCall = std::move(finishCall);
  MoveTargetVec = pos;
  MoveAnimaTime = fTime;
  animatimemath = 0;
  distanceX = distanceY = 0;
  MoveAnimaSpeed = std::sqrt(d.x * d.x + d.y * d.y);
  isDrag = false;
  isMoveAniam = true;
}

void LayerMoveDragAddin::LookAtToPosistion(Vec2 worldInPos, float fTime, std::function<void()> finishCall) {
  // Bringing a point to the middle moves the layer the opposite way: (300, -100) becomes the
  // target (-300, 100).
  SetLayerToPosition(Vec2{-worldInPos.x, -worldInPos.y}, fTime, std::move(finishCall));
}

void LayerMoveDragAddin::Update() {
  if (!isMoveAniam) return;
  engine::RectTransform* main = MainLayer();
  if (!main) return;
  const float dt = Time::deltaTime();
  animatimemath += dt;
  const Vec2 diff = MoveTargetVec - main->anchoredPosition;
  const float dist = std::sqrt(diff.x * diff.x + diff.y * diff.y);
  if (dist >= 2) {
    const Vec2 dir = dist <= 0.00001f ? Vec2{0, 0} : Vec2{diff.x / dist, diff.y / dist};
    // At a speed of 1000, a frame of 0.02 s and a time of 0.5, the step is 40 units.
    const float f = MoveAnimaSpeed * dt / MoveAnimaTime;
    const Vec2 step{dir.x * f, dir.y * f};
    // Used from the next frame on, so the move slows as it nears the target: 200 units left give a
    // speed of 1000. The first step uses the whole distance as its speed.
    MoveAnimaSpeed = std::max(5 * dist, 10.0f);
    DragMove(step);
    return;
  }
  DragMove(diff);
  // The call may start another move; this one is over before it runs.
  StopMoveAnima();
  std::function<void()> call = std::move(MoveAniamCall);
  MoveAniamCall = nullptr;
  if (call) call();
}

void LayerMoveDragAddin::LateUpdate() {
  // The decay also runs during a drag, so holding the pointer still before release weakens the
  // fling. A value of 10 drops below 1 after 22 frames, which ends it.
  distanceX *= 0.9f;
  distanceY *= 0.9f;
  if (!isDrag) return;
  if (std::fabs(distanceX) >= 1 || std::fabs(distanceY) >= 1) {
    DragMove(Vec2{distanceX, distanceY});
  } else {
    isDrag = false;
    distanceX = distanceY = 0;
  }
}
