/*
 * Runs particle effects and a camera shake on a stepped clock and checks when they emit, fade, end
 * and come back to rest. An effect is built inactive and starts when it is enabled. It emits for
 * its duration, plays on until its last particles have lived out their time, and then carries out
 * its stop action. The tests count frames up to those moments. The hook that takes parked effects
 * is shared by all particle systems, so a test that installs it has to remove it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/anim/CameraShake.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {
// An eighth of a second is exact in binary, so adding up steps meets 0.25, 0.5 and 1 without
// rounding, and an effect ends on the expected frame.
constexpr float kDt = 0.125f;

// Stands in for a pool: it notes the name it is given and deactivates the object itself. The hook
// holds a pointer to this recorder, so it is reset in the destructor; otherwise it would outlive
// the recorder and reach into later tests.
struct ParkRecorder {
  std::vector<std::string> parked;
  ParkRecorder() {
    ParticleSystem::Park.Install([this](GameObject* g, const std::string& pool) {
      parked.push_back(pool);
      g->SetActive(false);
    });
  }
  ~ParkRecorder() { ParticleSystem::Park.Reset(); }
};

ParticleSystem* MakeEffect(const std::string& name, float duration, float lifetime, ParticleStopAction action,
                           GameObject* parent = nullptr) {
  auto* g = GameObject::Create(name, parent);
  // Inactive while the fields are set, since enabling it starts play and it would otherwise begin
  // with default values.
  g->SetActive(false);
  auto* p = g->AddComponent<ParticleSystem>();
  p->duration = duration;
  p->startLifetime = lifetime;
  p->stopAction = action;
  g->SetActive(true);  // plays on enable
  return p;
}
}  // namespace

TEST(ParticleEffect, OneShotEmitsForItsDurationFadesAndParks) {
  Harness h;
  ParkRecorder rec;
  auto* p = MakeEffect("HitSpark", 1, 0.5f, ParticleStopAction::Park);
  EXPECT_TRUE(p->isPlaying());
  h.Step(kDt, 8);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());  // its last particles still fade
  // Emission took 8 steps and the lifetime of 0.5 s takes 4 more, so after 11 steps the effect is
  // not parked yet and the twelfth parks it.
  h.Step(kDt, 3);
  EXPECT_TRUE(rec.parked.empty());
  h.Step(kDt);
  // No pool name was set, so the object's name is used.
  EXPECT_EQ(rec.parked, std::vector<std::string>{"HitSpark"});
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->gameObject()->activeSelf());

  // Taken out of the pool again, it plays from the start.
  p->poolName = "Effect/HitSpark";
  p->gameObject()->SetActive(true);
  EXPECT_TRUE(p->isEmitting());
  h.Step(kDt, 12);
  EXPECT_EQ(rec.parked, (std::vector<std::string>{"HitSpark", "Effect/HitSpark"}));
}

TEST(ParticleEffect, WithoutAParkHookTheEffectIsDeactivated) {
  Harness h;
  auto* p = MakeEffect("Spark", 0.25f, 0, ParticleStopAction::Park);
  // With a lifetime of 0 nothing is left to fade, and the effect ends with its emission, after two
  // steps.
  h.Step(kDt, 2);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST(ParticleEffect, LoopingRunsUntilStoppedAndClearEndsAtOnce) {
  Harness h;
  auto* a = MakeEffect("Aura", 0.5f, 0.25f, ParticleStopAction::Disable);
  a->looping = true;
  // Five seconds, or ten times the duration.
  h.Step(kDt, 40);
  EXPECT_TRUE(a->isEmitting());
  a->Stop();
  EXPECT_FALSE(a->isEmitting());
  // Stopping ends only the emission: the particles live on for 0.25 s, which is two steps.
  h.Step(kDt);
  EXPECT_TRUE(a->isPlaying());
  h.Step(kDt);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(a->gameObject()->activeSelf());

  auto* b = MakeEffect("Burst", 5, 5, ParticleStopAction::Destroy);
  Ref<GameObject> ref(b->gameObject());
  h.Step(kDt);
  // Clearing as well leaves nothing to fade, so the effect is over at once, long before its 5 s.
  // The object is gone after the next step.
  b->Stop(true, true);
  EXPECT_FALSE(b->isPlaying());
  h.Step(kDt);
  EXPECT_FALSE(ref);
}

TEST(ParticleEffect, PlayReachesChildrenAndFollowsTheChosenClock) {
  Harness h;
  auto* root = MakeEffect("Root", 0.5f, 0, ParticleStopAction::None);
  root->playOnAwake = false;
  auto* child = MakeEffect("Child", 1, 0, ParticleStopAction::None, root->gameObject());
  child->playOnAwake = false;
  child->startDelay = 0.5f;
  child->useUnscaledTime = true;
  // Both began to play when they were made, so they are stopped and cleared for Play to start them
  // from zero. The call on the root reaches the child.
  root->Stop(true, true);
  EXPECT_FALSE(child->isPlaying());
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  Time::SetTimeScale(0);
  h.Step(kDt, 8);
  EXPECT_TRUE(root->isPlaying());  // frozen on scaled time
  EXPECT_FLOAT_EQ(root->time(), 0);
  EXPECT_TRUE(child->isPlaying());  // 1 s of its 1.5 s (delay and emission)
  // Twelve steps make the child's 0.5 s of delay and 1 s of emission, counted although the time
  // scale is 0.
  h.Step(kDt, 4);
  EXPECT_FALSE(child->isPlaying());
  Time::SetTimeScale(1);
  // The root has not used any of its 0.5 s yet, so it needs all four steps.
  h.Step(kDt, 4);
  EXPECT_FALSE(root->isPlaying());
}

TEST(ParticleEffect, TemplateFieldsAreRead) {
  Harness h;
  nlohmann::json node = {{"name", "Fx"},
                         {"components",
                          {{{"type", "ParticleSystem"},
                            {"fields",
                             {{"duration", 0.25},
                              {"startLifetime", 0},
                              {"stopAction", 2},
                              {"poolName", "fx"},
                              {"looping", false},
                              {"playOnAwake", true},
                              {"startDelay", 0},
                              {"useUnscaledTime", false}}}}}}};
  std::vector<std::string> errors;
  InstantiateOptions opt;
  opt.errors = &errors;
  // The reference turns empty when the object is destroyed, which is how the end of the effect is
  // seen below.
  Ref<GameObject> fx(Instantiate(node, nullptr, opt));
  EXPECT_TRUE(errors.empty());
  ASSERT_TRUE(fx);
  EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isPlaying());
  // Two steps cover the duration of 0.25 s; by the third, the stop action read from the template
  // has removed the object.
  h.Step(kDt, 3);
  EXPECT_FALSE(fx);
}

TEST(CameraShakeComponent, ShakesAndReturnsEvenWhenShakenAgainMidway) {
  Harness h;
  auto* cam = GameObject::Create("Main Camera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* shake = cam->AddComponent<CameraShake>();
  shake->duration = 0.5f;
  shake->strength = 1;
  shake->Shake();
  bool moved = false;
  // Six frames are a tenth of a second, well inside the first shake of 0.5 s, so the second one
  // starts while the camera is displaced.
  for (int i = 0; i < 6; ++i) {
    h.Step(1.0f / 60);
    if (cam->transform()->localPosition() != Vec3(0, 0, -10)) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shake->isShaking());
  shake->Shake(0.25f, 2);  // the second shake starts from the resting place, not the offset
  h.Run(0.5);
  EXPECT_FALSE(shake->isShaking());
  // Had the second shake taken the displaced position as its resting place, the camera would end
  // up beside the starting point.
  EXPECT_EQ(cam->transform()->localPosition(), Vec3(0, 0, -10));
}
