/*
 * Keeps the time of a particle effect and carries out its stop action, without drawing anything.
 * Play resets the clock and AnimationStep advances it; when the duration is over or Stop is
 * called, `fadeLeft_` counts down and Finish ends the effect. Steps come from the animation
 * system, which OnEnable joins and OnDisable leaves.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
Hook<void(GameObject*, const std::string&)> ParticleSystem::Park{
    [](GameObject* obj, const std::string&) { obj->SetActive(false); }};

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    p.playing_ = true;
    p.stopped_ = false;
    p.time_ = 0;
    p.fadeLeft_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem& p) {
    // An effect that is not playing is skipped, so its stop action does not run again.
    if (!p.playing_) return;
    if (clear) {
      p.stopped_ = true;
      p.Finish();
      return;
    }
    // A second Stop does not start the fade over.
    if (!p.stopped_) {
      p.stopped_ = true;
      p.fadeLeft_ = p.startLifetime;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // Finish follows in the next AnimationStep, not here; an effect not yet stopped is left alone.
    if (p.stopped_) p.fadeLeft_ = 0;
  });
}

void ParticleSystem::OnEnable() {
  AnimationSystem::Current().Join(this, this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  if (World::Exists())
    if (auto* sys = AnimationSystem::Find()) sys->Leave(this);
  // Disabling ends the effect without Finish, so no stop action runs.
  playing_ = false;
}

void ParticleSystem::AnimationStep(float dt, float udt) {
  if (!playing_) return;
  double step = useUnscaledTime ? udt : dt;
  time_ += step;
  if (!stopped_) {
    // The tolerance keeps sums of single-precision frame steps from slipping a frame.
    if (!looping && time_ >= static_cast<double>(startDelay) + duration - 1e-6) {
      stopped_ = true;
      // Time past the end counts towards the fade: with no delay, duration 1 and lifetime 0.5, a
      // clock at 1.1 leaves 0.4.
      fadeLeft_ = startLifetime - (time_ - startDelay - duration);
    }
  } else {
    fadeLeft_ -= step;
  }
  if (stopped_ && fadeLeft_ <= 1e-6) Finish();
}

void ParticleSystem::Finish() {
  // Cleared before the action, so a Stop called during it does nothing instead of finishing twice.
  playing_ = false;
  GameObject* g = gameObject();
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      g->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      GameObject::Destroy(g);
      break;
    case ParticleStopAction::Park:
      Park(g, poolName.empty() ? g->name() : poolName);
      break;
  }
}

REGISTER_COMPONENT(ParticleSystem, Component) {
  type.Field("duration", &ParticleSystem::duration);
  type.Field("looping", &ParticleSystem::looping);
  type.Field("playOnAwake", &ParticleSystem::playOnAwake);
  type.Field("startDelay", &ParticleSystem::startDelay);
  type.Field("startLifetime", &ParticleSystem::startLifetime);
  type.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  type.Field("stopAction", &ParticleSystem::stopAction);
  type.Field("poolName", &ParticleSystem::poolName);
}

}  // namespace engine
