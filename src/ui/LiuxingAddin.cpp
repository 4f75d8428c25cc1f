/*
 * Repeats random flights for as long as the object is enabled. RandomFly starts a sequence whose
 * last callback calls RandomFly again, and flight_ keeps that sequence so OnDisable can break the
 * loop. ready_ is set only after Start has checked the lists, so an earlier OnEnable starts
 * nothing.
 */
#include "ui/LiuxingAddin.h"

#include <stdexcept>
#include <string>

#include "engine/reflect/Fields.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(LiuxingAddin, engine::Component) {
  type.Field("targetPosArray", &LiuxingAddin::targetPosArray);
  type.Field("InitPosArray", &LiuxingAddin::InitPosArray);
  type.Field("RotationArray", &LiuxingAddin::RotationArray);
  type.Field("liuxingShow", &LiuxingAddin::liuxingShow);
}

void LiuxingAddin::Start() {
  const size_t n = targetPosArray.size();
  // RandomFly reads all three lists with one index, so unequal lengths would read past the end of
  // the shorter one.
  if (n == 0 || InitPosArray.size() != n || RotationArray.size() != n || !liuxingShow)
    throw std::invalid_argument("LiuxingAddin needs targetPosArray, InitPosArray and RotationArray of one length, "
                                "at least 1, and liuxingShow (" + std::to_string(targetPosArray.size()) + ", " +
                                std::to_string(InitPosArray.size()) + ", " + std::to_string(RotationArray.size()) + ")");
  ready_ = true;
  RandomFly();
}

void LiuxingAddin::OnEnable() {
  // Enabled again after it had started: the stars fly on from a new flight.
  if (ready_ && !flight_.IsActive()) RandomFly();
}

void LiuxingAddin::OnDisable() { flight_.Kill(false); }

void LiuxingAddin::RandomFly() {
  if (!ready_ || !liuxingShow) return;
  curIndex = engine::Random::Range(0, static_cast<int>(targetPosArray.size()));
  transform()->SetLocalEulerAngles({0, 0, RotationArray[curIndex]});
  // The star is placed before the tween is built, so the flight begins here.
  liuxingShow->anchoredPosition = InitPosArray[curIndex];
  const engine::Vec2 to = targetPosArray[curIndex];
  // A call during a flight would otherwise leave two sequences moving the same star.
  flight_.Kill(false);
  flight_ = engine::tween::NewSequence()
                .Append(engine::tween::LocalMove(liuxingShow.get(), {to.x, to.y, 0}, 7).SetEase(engine::Ease::Linear))
                .AppendInterval(1)
                .AppendCallback([this] { RandomFly(); })
                .SetTarget(this);
}
