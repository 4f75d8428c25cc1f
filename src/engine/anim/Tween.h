#pragma once
// Tweens: a value of a target object driven from a start to an end over time.
//
//   tween::Scale(rect, 1.0f, 0.2f).SetEase(Ease::OutBack);
//   tween::LocalMoveY(tr, y + 20, 1.0f);
//   tween::Fade(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, 0.5f)
//       .SetDelay(0.5f).OnComplete([ref = Ref<GameObject>(obj)] { ... });
//
// Every tween runs in the world's animation phase, on scaled time unless SetUnscaled() is
// called (a time scale of 0 freezes the scaled ones). Start values are read when a tween
// leaves its delay. Tweens that name no ease use out-quad (kDefaultEase); sequences run
// their timeline linearly. A tween made during Update moves in the same frame; one made by
// a tween callback moves from the next frame on. Settle a tween's delay and loops before it
// goes into a sequence, where its delay is part of its place on the timeline.
//
// UI elements plug in through Fade/ColorTo/To with their own getter and setter; the ones
// the engine knows are in UiTweens.h.
//
// Lifetime: a tween is bound to a target object (a component or a GameObject). When the
// target is destroyed the tween stops silently: no further value is set, no callback runs.
// The getter and setter must touch only the target (or what outlives it). An object that is
// parked in a pool must not be driven by old tweens: the pool calls tween::KillUnder(object)
// when it parks one, which kills every tween whose target is the object, one of its
// components or anything below it (a sequence that drives any such target is killed whole).
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class World;
class SequenceTween;

enum class LoopType {
  Restart,  // every cycle runs from the start again
  Yoyo,     // every other cycle runs backwards
};

// The shared state and clock of every tween (value tweens, shakes and sequences).
class TweenBase {
 public:
  virtual ~TweenBase() = default;

  // Settings (change them before the tween starts).
  float delay = 0;
  float duration = 0;
  int loops = 1;  // cycles in all; -1 repeats for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  bool unscaled = false;
  bool autoKill = true;  // killed once complete (the usual case)
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  void BindTarget(Object* target);
  bool HasTarget() const { return hasTarget_; }
  Object* target() const { return target_.get(); }
  // The target was destroyed: nothing may be done to it any more.
  bool TargetLost() const { return hasTarget_ && !target_; }
  // Whether this tween drives `root` or anything below it.
  virtual bool Touches(const GameObject* root) const;

  // Not killed, its target alive, and so is the sequence it belongs to.
  bool IsAlive() const;
  bool started() const { return started_; }
  bool complete() const { return complete_; }
  bool killed() const { return killed_; }
  bool playing() const { return playing_; }
  bool nested() const { return parent_ != nullptr; }
  int completedLoops() const { return completedLoops_; }
  // Seconds on its own clock, the delay included (top-level tweens only).
  double elapsed() const { return elapsed_; }
  // Delay plus all cycles; infinite for endless tweens.
  double Span() const;

  // Puts the tween at `t` seconds of its span (delay included), setting its value and
  // running the callbacks it passes; used by the manager and by enclosing sequences.
  void Goto(double t, bool callbacks = true);
  void Kill(bool complete);
  // Jumps to the end (an endless tween to the end of its current cycle).
  void Complete();
  void SetPlaying(bool p) { playing_ = p; }
  // The manager's step for a top-level tween.
  void Advance(double dt);

 protected:
  friend class SequenceTween;
  friend class TweenManager;
  // Reads start values; called once, when the tween leaves its delay.
  virtual void Startup() {}
  // Sets the value at eased progress `e` (0 at the start, 1 at the end; Back overshoots).
  virtual void Apply(float e) = 0;
  // The place in the cycle as seconds from its start (already turned for a backward yoyo
  // cycle) and as a fraction; eases the fraction and applies it.
  virtual void ApplyAt(double local, double raw);
  // A cycle ended; sequences drive their children to its end and rewind them for the next.
  virtual void FinishCycle(int cycle, bool more);
  // Moved back before its start by an enclosing sequence.
  virtual void Rewound() {}
  void ApplyCycle(int cycle, double inCycle);
  // Runs a callback behind the exception barrier (not while a sequence rewinds).
  void Fire(const std::function<void()>& fn);

  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool playing_ = true;
  int completedLoops_ = 0;
  double elapsed_ = 0;
  bool callbacks_ = true;
  SequenceTween* parent_ = nullptr;

 private:
  void GotoInner(double t);
  bool hasTarget_ = false;
  Ref<Object> target_;
  Ref<GameObject> targetObject_;
};

// A value tween of type float, Vec2, Vec3 or Color through a getter and a setter.
template <typename T>
class ValueTween : public TweenBase {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T startValue{};
  T endValue{};
  bool relative = false;  // the end is an offset from the start
  bool snapping = false;  // whole units (not for colours)

  // Turns this into a from-tween: without `from`, from the end value to the value the target
  // has now; with it, from `from` to the end value. The target jumps to the start at once.
  void MakeFrom(const T* from);

 protected:
  void Startup() override;
  void Apply(float e) override;

 private:
  bool fromMode_ = false;
};

// Drives other tweens and callbacks on one timeline.
class SequenceTween : public TweenBase {
 public:
  SequenceTween() { ease = Ease::Linear; }
  ~SequenceTween() override;
  bool Touches(const GameObject* root) const override;

  void Append(const std::shared_ptr<TweenBase>& t);
  void Join(const std::shared_ptr<TweenBase>& t);
  void Insert(float at, const std::shared_ptr<TweenBase>& t);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  void AppendCallback(std::function<void()> fn);
  void InsertCallback(float at, std::function<void()> fn);

 protected:
  void Apply(float e) override;
  void ApplyAt(double local, double raw) override;
  void FinishCycle(int cycle, bool more) override;
  void Rewound() override;

 private:
  // Kept in start order; equal starts keep the order they were added in.
  struct Item {
    double start = 0;
    std::shared_ptr<TweenBase> tween;  // null for a callback
    std::function<void()> callback;
  };
  bool Adopt(const std::shared_ptr<TweenBase>& t);
  void Add(double start, const std::shared_ptr<TweenBase>& t);
  void DriveTo(double local);
  void DriveChildren(double local, bool forward);
  void RewindChildren();

  std::vector<Item> items_;
  double lastStart_ = 0;
  double cursor_ = -1;  // local time reached; -1 before the first cycle starts
};

// The tweens of one run, stepped in its world's animation phase.
class TweenManager : public CurrentInstance<TweenManager> {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Add(std::shared_ptr<TweenBase> t);
  void Step();
  int KillTarget(const Object* target, bool complete);
  int KillUnder(const GameObject* root, bool complete);
  // Running top-level tweens (not killed).
  size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<TweenBase>> tweens_;
  World& world_;
  int systemId_ = 0;
};

// --- Handles ----------------------------------------------------------------------------

// What every handle offers; an empty handle (or one whose tween is gone) does nothing.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::shared_ptr<TweenBase> core) : core_(std::move(core)) {}

  // Running: neither killed nor (with auto-kill) completed, and its target alive.
  bool IsActive() const { return core_ && core_->IsAlive(); }
  bool IsPlaying() const { return IsActive() && core_->playing() && core_->started() && !core_->complete(); }
  bool IsComplete() const { return core_ && core_->complete(); }
  int CompletedLoops() const { return core_ ? core_->completedLoops() : 0; }
  void Kill(bool complete = false) {
    if (core_) core_->Kill(complete);
  }
  void Complete() {
    if (core_) core_->Complete();
  }
  void Pause() {
    if (core_) core_->SetPlaying(false);
  }
  void Play() {
    if (core_) core_->SetPlaying(true);
  }
  explicit operator bool() const { return core_ != nullptr; }
  const std::shared_ptr<TweenBase>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenBase> core_;
};

template <typename Self>
class TweenSettings : public TweenRef {
 public:
  using TweenRef::TweenRef;
  Self& SetEase(Ease e, float overshoot = kDefaultOvershoot) {
    if (core_) {
      core_->ease = e;
      core_->overshoot = overshoot;
    }
    return self();
  }
  Self& SetDelay(float seconds) {
    if (core_) core_->delay = seconds < 0 ? 0 : seconds;
    return self();
  }
  // `loops` cycles in all (-1: for ever).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (core_) {
      core_->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
      core_->loopType = type;
    }
    return self();
  }
  // Runs on unscaled time: the global time scale does not slow or stop it.
  Self& SetUnscaled(bool unscaled = true) {
    if (core_) core_->unscaled = unscaled;
    return self();
  }
  Self& SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return self();
  }
  // Binds the tween to an object: killed by tween::Kill(target), stopped when it dies.
  Self& SetTarget(Object* target) {
    if (core_) core_->BindTarget(target);
    return self();
  }
  Self& OnStart(std::function<void()> fn) { return Set(&TweenBase::onStart, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return Set(&TweenBase::onUpdate, std::move(fn)); }
  Self& OnStepComplete(std::function<void()> fn) { return Set(&TweenBase::onStepComplete, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return Set(&TweenBase::onComplete, std::move(fn)); }
  Self& OnKill(std::function<void()> fn) { return Set(&TweenBase::onKill, std::move(fn)); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(std::function<void()> TweenBase::*slot, std::function<void()> fn) {
    if (core_) (*core_).*slot = std::move(fn);
    return self();
  }
};

// A handle of a value tween or a shake.
class Tweener : public TweenSettings<Tweener> {
 public:
  using TweenSettings::TweenSettings;
  // From-tween: from the given end value to the value the target has now.
  Tweener& From();
  // From-tween from `value` to the end value; the target jumps to `value` at once. A float
  // sets every axis of a vector tween.
  Tweener& From(float value);
  Tweener& From(Vec2 value);
  Tweener& From(Vec3 value);
  Tweener& From(Color value);
  // The end value is an offset from the start value.
  Tweener& SetRelative(bool relative = true);
  Tweener& SetSnapping(bool snapping = true);
};

class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;
  // At the end of the sequence so far.
  Sequence& Append(const TweenRef& t);
  // Alongside the tween appended or inserted last.
  Sequence& Join(const TweenRef& t);
  Sequence& Insert(float at, const TweenRef& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 private:
  SequenceTween* seq() const { return static_cast<SequenceTween*>(core_.get()); }
};

namespace tween {

// A value tween of `target` through a getter and a setter; T is float, Vec2, Vec3 or Color.
template <typename T>
Tweener To(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);

// Alpha and colour tweens of any element (canvas groups, images, texts): the element's
// own getter and setter are passed in, so the tween core knows nothing of the UI classes.
Tweener Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
             float duration);
Tweener ColorTo(Object* target, std::function<Color()> getColor, std::function<void(Color)> setColor, Color endColor,
                float duration);

Sequence NewSequence();

// Kills the tweens bound to `target`; with `complete` they jump to their end first.
// Returns how many were killed.
int Kill(const Object* target, bool complete = false);
// Kills every tween that drives `root`, one of its components or anything below it.
int KillUnder(const GameObject* root, bool complete = false);

}  // namespace tween

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

}  // namespace engine
