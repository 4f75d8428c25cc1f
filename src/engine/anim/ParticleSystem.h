#pragma once
// The particle-effect stand-in. Headless it draws nothing; it keeps the effect's clock:
// emission runs for `duration` seconds (again and again when `looping`) after `startDelay`,
// and the effect stays alive `startLifetime` seconds more while its last particles fade.
// When it is done, `stopAction` decides what happens to its object: nothing, deactivate,
// destroy, or park it through the hook the object pools install (deactivated when none is).
#include <functional>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Hook.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Park = 3 };

class ParticleSystem : public Component, public IAnimated {
 public:
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;  // plays each time it is enabled
  float startDelay = 0;
  float startLifetime = 1;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::string poolName;  // for Park; the object's name when empty

  // Plays this effect and, with `withChildren`, every particle effect below it.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles fade out, or with `clear` vanish and the effect is
  // done at once.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes the live particles: a stopped effect is done in its next step.
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !stopped_; }
  float time() const { return static_cast<float>(time_); }

  // The object pools park finished effects through this hook; without them the effect's
  // object is deactivated.
  static Hook<void(GameObject* obj, const std::string& poolName)> Park;

  void OnEnable() override;
  void OnDisable() override;
  void AnimationStep(float dt, float udt) override;

 private:
  void Finish();
  template <typename F>
  void ForTree(bool withChildren, F&& f);

  bool playing_ = false;
  bool stopped_ = false;  // emission over: only the fade of the last particles is left
  double time_ = 0;       // since Play, the start delay included
  double fadeLeft_ = 0;
};

}  // namespace engine
