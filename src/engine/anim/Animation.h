#pragma once
// The frame animation component: plays clips of property tracks and timed events
// on its object. With `playAutomatically` it plays its default clip each time it is enabled.
// Time is scaled frame time times the clip's speed, so a time scale of 0 freezes it; a
// disabled component stops. One clip plays at a time: playing another stops the first.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation : public Component, public IAnimated {
 public:
  std::shared_ptr<AnimationClip> clip;                // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips;  // further clips, by their names
  bool playAutomatically = true;

  bool Play();  // the default clip
  bool Play(const std::string& clipName);
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(const std::string& clipName) const;
  // The default clip or a clip of `clips` by name; null when there is none.
  AnimationClip* GetClip(const std::string& clipName) const;
  void AddClip(std::shared_ptr<AnimationClip> c);
  // Playback speed (1 is as authored); kept from clip to clip.
  void SetSpeed(float s) { speed_ = s; }
  float speed() const { return speed_; }
  // Seconds into the playing (or last played) clip.
  float time() const { return static_cast<float>(time_); }
  const AnimationClip* current() const { return current_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void AnimationStep(float dt, float udt) override;

 private:
  struct Bound {
    Ref<GameObject> obj;
    PropertySetter set;
    const ClipTrack* track;
  };
  bool Start(std::shared_ptr<AnimationClip> c);
  void Bind();
  void Sample(double t);
  // Fires the events met between `from` and `to` (clip time, in the direction travelled);
  // false when a handler changed what plays.
  bool FireEvents(double from, double to, bool includeFrom);

  std::shared_ptr<AnimationClip> current_;
  std::vector<Bound> bound_;
  double time_ = 0;
  float speed_ = 1;
  bool playing_ = false;
  bool fresh_ = false;   // no step yet: events at the very start are still due
  uint64_t playId_ = 0;  // changes with every Play and Stop
};

}  // namespace engine
