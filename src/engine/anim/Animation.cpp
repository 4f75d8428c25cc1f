/*
 * Plays clips on an object and its children. Starting a clip resolves its tracks to setters and
 * shows the pose at time 0; each animation step then advances the time, sends the clip events
 * passed on the way and samples the new pose. Event handlers may start another clip, stop this one
 * or destroy the component, so every start and stop changes a play id, and a step gives up once
 * the id differs from the one it began with.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Clip times are sums of single-precision frame steps: a moment missed by less than this
// counts as reached (the same tolerance as the tweens and routines).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The default clip wins over a listed clip of the same name; null when neither matches.
AnimationClip* Animation::GetClip(const std::string& clipName) const {
  if (clip && clip->name == clipName) return clip.get();
  for (auto& c : clips)
    if (c && c->name == clipName) return c.get();
  return nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
  if (c) clips.push_back(std::move(c));
}

bool Animation::Play() {
  if (!clip) return false;
  return Start(clip);
}

bool Animation::Play(const std::string& clipName) {
  if (clip && clip->name == clipName) return Start(clip);
  for (auto& c : clips)
    if (c && c->name == clipName) return Start(c);
  Log::Warning("Animation: no clip \"" + clipName + "\" on " + (gameObject() ? gameObject()->Path() : "?"));
  return false;
}

bool Animation::IsPlaying(const std::string& clipName) const {
  return playing_ && current_ && current_->name == clipName;
}

// Leaves the objects in their last pose. The new play id makes an event walk in progress end after
// the current handler.
void Animation::Stop() {
  playing_ = false;
  ++playId_;
}

// Restarts from time 0 even when the same clip is already playing.
bool Animation::Start(std::shared_ptr<AnimationClip> c) {
  current_ = std::move(c);
  time_ = 0;
  playing_ = true;
  fresh_ = true;
  ++playId_;
  Bind();
  Sample(0);  // the first pose shows at once
  return true;
}

// Resolves each track once per start. A track with a missing object or property is skipped with a
// warning and the others still play. The bindings point into the clip's own track list, which
// current_ keeps alive.
void Animation::Bind() {
  bound_.clear();
  if (!current_ || !gameObject()) return;
  for (auto& track : current_->tracks) {
    GameObject* target = track.path.empty() ? gameObject() : gameObject()->FindChild(track.path);
    if (!target) {
      Log::Warning("Animation clip " + current_->name + ": no object \"" + track.path + "\" below " +
                   gameObject()->Path());
      continue;
    }
    PropertySetter set = BindAnimatedProperty(target, track.property);
    if (!set) {
      Log::Warning("Animation clip " + current_->name + ": " + target->Path() + " has no property \"" +
                   track.property + "\"");
      continue;
    }
    bound_.push_back({Ref<GameObject>(target), std::move(set), &track});
  }
}

void Animation::Sample(double t) {
  if (!current_) return;
  float st = current_->SampleTime(static_cast<float>(t));
  // The setters hold raw pointers, so a target destroyed since binding is skipped.
  for (auto& b : bound_)
    if (b.obj) b.set(b.track->Evaluate(st));
}

// Sends the events after from up to and including to, and the one exactly at from only when
// includeFrom is set; with to below from it walks backwards. Both walks stop at the first event
// past the window, so the events must be sorted by time. False means the step must not go on.
bool Animation::FireEvents(double from, double to, bool includeFrom) {
  if (!current_ || current_->events.empty()) return true;
  std::shared_ptr<AnimationClip> keep = current_;  // a handler may play another clip
  Ref<Component> self(this);
  const uint64_t id = playId_;
  const bool forward = to >= from;
  auto deliver = [&](const ClipEvent& e) {
    if (!SendMessage(gameObject(), e.function, e.hasArg ? &e.arg : nullptr))
      Log::Warning("Animation event \"" + e.function + "\" of clip " + keep->name + " has no receiver on " +
                   gameObject()->Path());
    return self && playId_ == id && isActiveAndEnabled();
  };
  if (forward) {
    for (auto& e : keep->events) {
      if (e.time > to) break;
      if (e.time > from || (includeFrom && e.time == from))
        if (!deliver(e)) return false;
    }
  } else {
    for (auto it = keep->events.rbegin(); it != keep->events.rend(); ++it) {
      if (it->time < to) break;
      if (it->time < from || (includeFrom && it->time == from))
        if (!deliver(*it)) return false;
    }
  }
  return true;
}

void Animation::AnimationStep(float dt, float) {
  if (!playing_ || !current_) return;
  std::shared_ptr<AnimationClip> keep = current_;
  Ref<Component> self(this);
  const uint64_t id = playId_;
  const double d = keep->duration;
  const double prev = time_;
  const double next = prev + static_cast<double>(dt) * speed_;
  const bool fresh = fresh_;
  fresh_ = false;
  // Stored before any event is sent, so a handler that starts a clip keeps its time of 0 instead
  // of having it overwritten.
  time_ = next;

  // Event windows are shifted by the tolerance, so a moment met early is not met again.
  const double from = fresh ? 0 : prev + kTimeEpsilon;
  const double to = next + kTimeEpsilon;
  if (d <= 0 || keep->wrapMode == WrapMode::Once || keep->wrapMode == WrapMode::ClampForever) {
    const double end = std::max(d, 0.0);
    // Capping the window at the end keeps later steps of a ClampForever clip from sending events
    // again: both bounds then equal the end and the window is empty.
    const double b = std::min(to, end);
    if (!FireEvents(std::min(from, b), b, fresh)) return;
    const bool over = to >= end;
    Sample(over ? end : next);
    if (over && keep->wrapMode != WrapMode::ClampForever) playing_ = false;
    return;
  }

  // Loop and ping-pong: walk the cycles met in this step.
  const bool pingPong = keep->wrapMode == WrapMode::PingPong;
  // With a length of 2, a step from 1.5 to 2.5 covers cycles 0 and 1: the windows are 1.5 to 2 and
  // then 0 to 0.5, or 2 back to 1.5 for ping-pong, whose odd cycles run backwards.
  const double k0 = std::floor(from / d), k1 = std::floor(to / d);
  for (double k = k0; k <= k1; ++k) {
    double a = k == k0 ? from - k * d : 0;
    double b = k == k1 ? to - k * d : d;
    bool backward = pingPong && std::fmod(k, 2.0) == 1.0;
    if (backward) {
      a = d - a;
      b = d - b;
    }
    if (!FireEvents(a, b, k != k0 || fresh)) return;
    if (!self || playId_ != id) return;
  }
  // The tolerance can put k1 one cycle ahead of next: with a length of 2 and next at 1.9999995, k1
  // is 1 and the difference slightly negative, so it is clamped to 0.
  double local = std::clamp(next - k1 * d, 0.0, d);
  if (pingPong && std::fmod(k1, 2.0) == 1.0) local = d - local;
  Sample(local);
}

void Animation::OnEnable() {
  AnimationSystem::Current().Join(this, this);
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  // Disabling can also happen while the world is being torn down, so the system is looked up only
  // if it still exists.
  if (World::Exists())
    if (auto* sys = AnimationSystem::Find()) sys->Leave(this);
  Stop();
}

REGISTER_COMPONENT(Animation, Component) {
  type.Field("clip", &Animation::clip);
  type.Field("clips", &Animation::clips);
  type.Field("playAutomatically", &Animation::playAutomatically);
  type.Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play));
  type.Method("Stop", &Animation::Stop);
}

}  // namespace engine
