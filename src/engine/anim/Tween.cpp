/*
 * Runs tweens: timed changes of a value, and sequences that place tweens and callbacks on one
 * timeline. Each frame the manager's Step adds the frame time to a tween's elapsed time, and Goto
 * turns that into a cycle and a progress, which Apply writes to the target. A sequence is itself a
 * tween whose Apply moves its children through the same Goto. Callbacks may kill tweens or make
 * new ones at nearly any point, so the code checks `killed_` after firing them and works on
 * copies. Killing only sets a mark; the list is cleaned at the end of Step.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Frame times are sums of single-precision steps: an end missed by less than this counts as
// reached, so a tween of 1.2 s over twelve frames of 0.1 s ends on the twelfth.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// --- TweenBase -------------------------------------------------------------------------

void TweenBase::BindTarget(Object* target) {
  // Remembers that a target was given, which an empty reference alone could not tell from a tween
  // made without one.
  hasTarget_ = target != nullptr;
  target_ = Ref<Object>(target);
  GameObject* g = dynamic_cast<GameObject*>(target);
  if (!g)
    if (auto* c = dynamic_cast<Component*>(target)) g = c->gameObject();
  // The object itself or the one a component sits on; for other targets it stays null and Touches
  // finds no match through it.
  targetObject_ = Ref<GameObject>(g);
}

// Climbs from the target's object to the top, so `root` itself counts as well as anything below
// it.
bool TweenBase::Touches(const GameObject* root) const {
  const GameObject* g = targetObject_.get();
  if (!g || !root || TargetLost()) return false;
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// A child also counts as dead when a sequence above it is killed or has lost its target.
bool TweenBase::IsAlive() const {
  for (const TweenBase* t = this; t; t = t->parent_)
    if (t->killed_ || t->TargetLost()) return false;
  return true;
}

// The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops give 3.5 seconds.
double TweenBase::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void TweenBase::Fire(const std::function<void()>& fn) {
  if (!fn || !callbacks_) return;
  auto copy = fn;  // the callback may replace itself
  Guard("tween callback", nullptr, copy);
}

// Odd Yoyo cycles run backwards: with duration 2, 0.5 s into cycle 1 shows local time 1.5, a
// progress of 0.75. A zero-length tween uses progress 1 and so shows its end value.
void TweenBase::ApplyCycle(int cycle, double inCycle) {
  double local = duration > 0 ? inCycle : 0;
  if (loopType == LoopType::Yoyo && cycle % 2 == 1) local = duration - local;
  ApplyAt(local, duration > 0 ? local / duration : 1.0);
}

void TweenBase::ApplyAt(double, double raw) { Apply(Evaluate(ease, static_cast<float>(raw), overshoot)); }

void TweenBase::FinishCycle(int cycle, bool) { ApplyCycle(cycle, duration); }

// Moves to `t` seconds on the tween's own clock, delay included. The old callback setting is put
// back afterwards, so a nested Goto made from a callback does not change it for the outer one.
void TweenBase::Goto(double t, bool callbacks) {
  if (killed_) return;
  bool outer = callbacks_;
  callbacks_ = callbacks;
  GotoInner(t);
  callbacks_ = outer;
}

// Works in a fixed order: start if needed, find the cycle, finish the cycles passed, show the
// current one, then fire onUpdate and onComplete. Each callback may kill the tween, hence the
// returns in between.
void TweenBase::GotoInner(double t) {
  if (t < delay - kTimeEpsilon) {
    // Only an enclosing sequence moves a tween back before its start: show the start.
    if (started_) {
      // `started_` stays true, so a second run keeps the start value it once read and does not
      // fire onStart again.
      completedLoops_ = 0;
      complete_ = false;
      ApplyCycle(0, 0);
      Rewound();
    }
    return;
  }
  if (!started_) {
    // Set before Startup and onStart, so a callback that moves this tween does not start it twice.
    started_ = true;
    Startup();
    Fire(onStart);
    if (killed_) return;
  }
  const bool endless = loops < 0;
  const double p = std::max(0.0, t - delay);
  int cycle = 0;
  double inCycle = 0;
  bool done = false;
  int cycles = endless ? INT_MAX : loops;
  if (duration <= 0) {
    // A zero-length tween is at its end at once (an endless one counts one cycle).
    if (endless) cycles = 1;
    // All loops of a zero-length tween end in one step: 3 loops give cycle 2 and three
    // onStepComplete calls.
    cycle = cycles - 1;
    done = true;
  } else if (!endless && p >= static_cast<double>(duration) * loops - kTimeEpsilon) {
    // Uses the exact duration, not the elapsed time, so a long last frame still lands on the end
    // value.
    cycle = loops - 1;
    inCycle = duration;
    done = true;
  } else {
    // With duration 0.5, p = 1.25 gives cycle 2 and 0.25 s into it. The tolerance can round up to
    // a cycle that has not quite begun, which makes the difference negative, so it is held at 0.
    // The upper limit keeps the cast and the later c + 1 within int.
    double c = std::floor((p + kTimeEpsilon) / duration);
    cycle = c >= INT_MAX - 1 ? INT_MAX - 2 : static_cast<int>(c);
    inCycle = std::max(0.0, p - static_cast<double>(cycle) * duration);
  }
  // Without this a finished tween that is kept would fire onUpdate and onComplete again in each
  // step.
  if (done && complete_) return;  // already resting at its end

  // The number of cycles that should be finished by now; the running one is not counted.
  const int reached = done ? cycles : cycle;
  // Lowering the count lets cycles finish again, with their callbacks, when time moves forward
  // once more.
  if (reached < completedLoops_) completedLoops_ = reached;  // moved backwards
  bool finishedNow = false;
  // One long step may pass several cycles. From 0 to 1.25 with duration 0.5, cycles 0 and 1 are
  // finished in turn, each with its onStepComplete, before cycle 2 is shown.
  while (completedLoops_ < reached) {
    int c = completedLoops_;
    FinishCycle(c, c + 1 < cycles);
    finishedNow = true;
    ++completedLoops_;
    Fire(onStepComplete);
    if (killed_) return;
  }
  if (done) {
    // FinishCycle has already shown the end if a cycle finished in this call.
    if (!finishedNow) ApplyCycle(cycles - 1, duration);
  } else {
    complete_ = false;
    ApplyCycle(cycle, inCycle);
  }
  Fire(onUpdate);
  if (killed_) return;
  if (done) {
    // Set before onComplete, so a callback that calls Complete returns at once instead of
    // recursing.
    complete_ = true;
    Fire(onComplete);
  }
}

void TweenBase::Complete() {
  if (killed_ || complete_) return;
  // An endless tween gets an end: the close of its current cycle. After 2 finished loops, `loops`
  // becomes 3.
  if (loops < 0) loops = completedLoops_ + 1;
  elapsed_ = Span();
  Goto(elapsed_);
}

// With `complete` the tween first jumps to its end and fires the callbacks on the way. `killed_`
// is set before onKill, so killing again from there does nothing.
void TweenBase::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  if (killed_) return;  // a completion callback killed it already
  killed_ = true;
  Fire(onKill);
}

void TweenBase::Advance(double dt) {
  elapsed_ += dt;
  Goto(elapsed_);
}

// --- ValueTween ------------------------------------------------------------------------

namespace {
float Plus(float a, float b) { return a + b; }
Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Unclamped, so the Back eases overshoot.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
Color Mix(Color a, Color b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)}; }

// Whole units, halves to even.
float Snap(float v) { return std::nearbyint(v); }
Vec2 Snap(Vec2 v) { return {Snap(v.x), Snap(v.y)}; }
Vec3 Snap(Vec3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }
// Colours ignore snapping, since rounding would wipe out their fractional channels.
Color Snap(Color c) { return c; }
}  // namespace

// Turns the tween round before it starts. With current value 10 and end value 4, no given start
// makes it run from 4 to 10, or from 14 to 10 when relative. With a given start of 2 it runs from
// 2 to 4, or from 2 to 14 when relative.
template <typename T>
void ValueTween<T>::MakeFrom(const T* from) {
  if (started_) {
    Log::Warning("A tween that has started cannot become a from-tween");
    return;
  }
  if (TargetLost() || !getter || !setter) return;
  T current = getter();
  if (from) {
    startValue = *from;
    if (relative) endValue = Plus(current, endValue);
  } else {
    startValue = relative ? Plus(current, endValue) : endValue;
    endValue = current;
  }
  // Both ends are now absolute, so Startup must neither read the start value again nor add the
  // offset a second time.
  relative = false;
  fromMode_ = true;
  // Written at once, so the target shows the start value even while a delay is running.
  setter(snapping ? Snap(startValue) : startValue);
}

// Reads the start value when the tween first moves, so changes made during its delay are taken
// into account.
template <typename T>
void ValueTween<T>::Startup() {
  if (fromMode_ || !getter) return;
  startValue = getter();
  if (relative) endValue = Plus(startValue, endValue);
}

template <typename T>
void ValueTween<T>::Apply(float e) {
  if (!setter) return;
  T v = Mix(startValue, endValue, e);
  setter(snapping ? Snap(v) : v);
}

// The template bodies are in this file, so a new value type needs its own line here.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

// --- SequenceTween ---------------------------------------------------------------------

SequenceTween::~SequenceTween() {
  // A handle may keep a child alive after its sequence is gone.
  for (auto& it : items_)
    if (it.tween) {
      // The link back would otherwise dangle, and IsAlive follows it. Marking the child killed
      // makes such a handle report a dead tween.
      it.tween->parent_ = nullptr;
      it.tween->killed_ = true;
    }
}

bool SequenceTween::Touches(const GameObject* root) const {
  if (TweenBase::Touches(root)) return true;
  for (auto& it : items_)
    if (it.tween && it.tween->Touches(root)) return true;
  return false;
}

// Checks a tween and takes it over. Once `parent_` is set the manager no longer steps the child
// and drops it from its list, so the sequence alone drives it.
bool SequenceTween::Adopt(const std::shared_ptr<TweenBase>& t) {
  if (!t || t.get() == this) return false;
  if (started_) {
    Log::Warning("A sequence that has started takes no more tweens");
    return false;
  }
  if (t->parent_ || t->killed_) {
    Log::Warning("A tween can belong to one sequence only, and not once it is killed");
    return false;
  }
  // An infinite span would make the sequence's duration infinite too.
  if (t->loops < 0) {
    Log::Warning("An endless tween in a sequence plays one cycle");
    t->loops = 1;
  }
  t->parent_ = this;
  return true;
}

// Keeps items sorted by start; upper_bound puts equal starts in the order they were added. The
// duration grows only if needed: a child at 1 with a span of 2 makes it at least 3. The span is
// read here, so set a child's delay and loops before adding it.
void SequenceTween::Add(double start, const std::shared_ptr<TweenBase>& t) {
  Item item;
  item.start = start;
  item.tween = t;
  auto at = std::upper_bound(items_.begin(), items_.end(), start, [](double s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
  duration = static_cast<float>(std::max<double>(duration, start + t->Span()));
}

void SequenceTween::Append(const std::shared_ptr<TweenBase>& t) {
  if (!Adopt(t)) return;
  lastStart_ = duration;
  Add(duration, t);
}

// Starts with the tween last appended, joined or inserted. Intervals and callbacks appended since
// do not move that point.
void SequenceTween::Join(const std::shared_ptr<TweenBase>& t) {
  if (!Adopt(t)) return;
  Add(lastStart_, t);
}

void SequenceTween::Insert(float at, const std::shared_ptr<TweenBase>& t) {
  if (!Adopt(t)) return;
  lastStart_ = std::max(0.0f, at);
  Add(lastStart_, t);
}

void SequenceTween::AppendInterval(float seconds) {
  if (started_ || seconds <= 0) return;
  // A gap is not an item, just extra length that the next Append starts after.
  duration += seconds;
}

void SequenceTween::PrependInterval(float seconds) {
  if (started_ || seconds <= 0) return;
  for (auto& it : items_) it.start += seconds;
  // Shifted with the items, so a later Join still lines up with its partner.
  lastStart_ += seconds;
  duration += seconds;
}

void SequenceTween::AppendCallback(std::function<void()> fn) { InsertCallback(duration, std::move(fn)); }

void SequenceTween::InsertCallback(float at, std::function<void()> fn) {
  if (started_ || !fn) return;
  const float start = std::max(0.0f, at);
  Item item;
  item.start = start;
  item.callback = std::move(fn);
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                              [](double s, const Item& i) { return s < i.start; });
  items_.insert(pos, std::move(item));
  // A callback has no length, but one placed past the end extends the sequence so that it is
  // reached.
  duration = std::max(duration, start);
}

void SequenceTween::Apply(float e) { DriveTo(static_cast<double>(e) * duration); }

void SequenceTween::ApplyAt(double local, double raw) {
  // A linear timeline keeps the exact seconds, so children start and end on their frames.
  if (ease == Ease::Linear) DriveTo(local);
  else TweenBase::ApplyAt(local, raw);
}

// Moves the timeline from `cursor_` to `local` and runs the callbacks crossed, last to first when
// going backwards. The clamp holds eased progress that overshoots within the timeline.
void SequenceTween::DriveTo(double local) {
  local = std::clamp(local, 0.0, static_cast<double>(duration));
  const bool forward = local >= cursor_;
  struct Due {
    double at;
    std::function<void()> fn;
  };
  std::vector<Due> due;
  // The window is shifted by the tolerance, so a callback met early is not met again.
  if (forward) {
    // The cursor's own time is left out and the new time included: going from 0.5 to 1.0 runs a
    // callback at 1.0 but not one at 0.5.
    for (auto& it : items_)
      if (it.callback && it.start > cursor_ + kTimeEpsilon && it.start <= local + kTimeEpsilon)
        due.push_back({it.start, it.callback});
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (it->callback && it->start < cursor_ - kTimeEpsilon && it->start >= local - kTimeEpsilon)
        due.push_back({it->start, it->callback});
  }
  for (auto& d : due) {
    // Children are brought to the callback's time first, so it sees the scene as of that moment
    // even in a long step. Going from 0 to 3 with callbacks at 1 and 2 stops at both.
    DriveChildren(d.at, forward);
    if (killed_) return;
    cursor_ = d.at;
    Fire(d.fn);
    if (killed_) return;
  }
  DriveChildren(local, forward);
  cursor_ = local;
}

void SequenceTween::DriveChildren(double local, bool forward) {
  // Copies: a callback run by a child may not change this list, but it may kill us.
  auto step = [&](const Item& it) {
    if (!it.tween) return;
    // Holds the child for the length of the call, whatever its callbacks release.
    std::shared_ptr<TweenBase> c = it.tween;
    if (c->killed_ || c->TargetLost()) return;
    double ct = local - it.start;
    if (forward) {
      if (ct < 0) return;
      // Limited to the span, so a child that is over rests at its end.
      c->Goto(std::min(ct, c->Span()), callbacks_);
    } else {
      // Going back, a child that never started has nothing to undo. A negative time takes a
      // started one to its start value.
      if (!c->started_) return;
      c->Goto(ct, callbacks_);
    }
  };
  if (forward) {
    for (size_t i = 0; i < items_.size() && !killed_; ++i) step(items_[i]);
  } else {
    // Last to first, so where children write the same property the earliest one has the final
    // word.
    for (size_t i = items_.size(); i-- > 0 && !killed_;) step(items_[i]);
  }
}

// Puts started children back to their start values without firing callbacks, ready for the next
// cycle.
void SequenceTween::RewindChildren() {
  for (size_t i = items_.size(); i-- > 0;) {
    auto& it = items_[i];
    if (it.tween && it.tween->started_ && !it.tween->killed_ && !it.tween->TargetLost()) it.tween->Goto(-1, false);
  }
  // Lies before time 0, so a callback placed at 0 is due again.
  cursor_ = -1;
}

// Showing the start has just left the cursor at 0, which would skip a callback placed there on the
// next run.
void SequenceTween::Rewound() { cursor_ = -1; }

void SequenceTween::FinishCycle(int cycle, bool more) {
  ApplyCycle(cycle, duration);
  // Only Restart needs the jump back; a Yoyo cycle walks the children back itself. After the last
  // cycle they stay at the end.
  if (more && loopType == LoopType::Restart && !killed_) RewindChildren();
}

// --- TweenManager ----------------------------------------------------------------------

TweenManager::TweenManager(World& world) : world_(world) {
  systemId_ = world_.AddSystem(FramePhase::Animation, [this] { Step(); });
}

// The registered step holds `this`, so it has to go before the manager does.
TweenManager::~TweenManager() { world_.RemoveSystem(systemId_); }

void TweenManager::Add(std::shared_ptr<TweenBase> t) { tweens_.push_back(std::move(t)); }

void TweenManager::Step() {
  World& w = world_;
  const double dt = w.deltaTime();
  const double udt = w.unscaledDeltaTime();
  // Tweens made by callbacks during this step start moving in the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, because callbacks may add tweens and so move the vector's storage. Nothing is erased
    // during the loop, so the indexes stay valid.
    std::shared_ptr<TweenBase> t = tweens_[i];
    if (t->killed_ || t->parent_) continue;
    if (t->TargetLost()) {
      t->killed_ = true;  // silently: its target is gone
      continue;
    }
    if (!t->playing_) continue;
    try {
      t->Advance(t->unscaled ? udt : dt);
    } catch (...) {
      // A throwing tween is logged and killed without onKill; the others go on.
      LogException("tween", nullptr, std::current_exception());
      t->killed_ = true;
      continue;
    }
    // With `autoKill` off a finished tween stays in the list, resting at its end.
    if (!t->killed_ && t->complete_ && t->autoKill) {
      t->killed_ = true;
      t->Fire(t->onKill);
    }
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenBase>& t) { return t->killed_ || t->parent_; });
}

// Kills tweens bound to exactly this object; one bound to a component is not found through its
// GameObject. Works on a copy since callbacks may add tweens, and returns how many were killed.
int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  auto copy = tweens_;
  for (auto& t : copy)
    if (!t->killed_ && !t->parent_ && t->HasTarget() && t->target() == target) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

// Touches also looks inside sequences, so one child under `root` kills its whole sequence.
int TweenManager::KillUnder(const GameObject* root, bool complete) {
  if (!root) return 0;
  int n = 0;
  auto copy = tweens_;
  for (auto& t : copy)
    if (!t->killed_ && !t->parent_ && t->Touches(root)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

// Paused tweens and finished ones that are kept count as active too.
size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (!t->killed_ && !t->parent_ && !t->TargetLost()) ++n;
  return n;
}

// --- Handles ---------------------------------------------------------------------------

namespace {
// True means the value type matched, even if MakeFrom then refused because the tween had started.
template <typename T>
bool TryMakeFrom(TweenBase* b, const T* v) {
  if (auto* vt = dynamic_cast<ValueTween<T>*>(b)) {
    vt->MakeFrom(v);
    return true;
  }
  return false;
}
void NotAFromTween() { Log::Warning("This tween cannot start from the value given"); }
}  // namespace

Tweener& Tweener::From() {
  if (!core_) return *this;
  TweenBase* b = core_.get();
  if (!TryMakeFrom<float>(b, nullptr) && !TryMakeFrom<Vec2>(b, nullptr) && !TryMakeFrom<Vec3>(b, nullptr) &&
      !TryMakeFrom<Color>(b, nullptr))
    NotAFromTween();
  return *this;
}

// One number serves all axes, so 0 on a Vec3 scale tween starts from (0, 0, 0). Colour tweens get
// the warning.
Tweener& Tweener::From(float value) {
  if (!core_) return *this;
  Vec2 v2{value, value};
  Vec3 v3{value, value, value};
  TweenBase* b = core_.get();
  if (!TryMakeFrom<float>(b, &value) && !TryMakeFrom<Vec2>(b, &v2) && !TryMakeFrom<Vec3>(b, &v3)) NotAFromTween();
  return *this;
}

Tweener& Tweener::From(Vec2 value) {
  if (core_ && !TryMakeFrom<Vec2>(core_.get(), &value)) NotAFromTween();
  return *this;
}

Tweener& Tweener::From(Vec3 value) {
  if (core_ && !TryMakeFrom<Vec3>(core_.get(), &value)) NotAFromTween();
  return *this;
}

Tweener& Tweener::From(Color value) {
  if (core_ && !TryMakeFrom<Color>(core_.get(), &value)) NotAFromTween();
  return *this;
}

namespace {
// The comma runs `f` and then returns true. Shakes and sequences match no type, so these settings
// pass them by silently.
template <typename F>
bool ForValueTween(TweenBase* b, F&& f) {
  if (auto* t = dynamic_cast<ValueTween<float>*>(b)) return f(*t), true;
  if (auto* t = dynamic_cast<ValueTween<Vec2>*>(b)) return f(*t), true;
  if (auto* t = dynamic_cast<ValueTween<Vec3>*>(b)) return f(*t), true;
  if (auto* t = dynamic_cast<ValueTween<Color>*>(b)) return f(*t), true;
  return false;
}
}  // namespace

// Call it before From, which works out both ends and leaves this flag without effect.
Tweener& Tweener::SetRelative(bool relative) {
  if (core_) ForValueTween(core_.get(), [&](auto& t) { t.relative = relative; });
  return *this;
}

Tweener& Tweener::SetSnapping(bool snapping) {
  if (core_) ForValueTween(core_.get(), [&](auto& t) { t.snapping = snapping; });
  return *this;
}

Sequence& Sequence::Append(const TweenRef& t) {
  if (seq()) seq()->Append(t.core());
  return *this;
}
Sequence& Sequence::Join(const TweenRef& t) {
  if (seq()) seq()->Join(t.core());
  return *this;
}
Sequence& Sequence::Insert(float at, const TweenRef& t) {
  if (seq()) seq()->Insert(at, t.core());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (seq()) seq()->AppendInterval(seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (seq()) seq()->PrependInterval(seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (seq()) seq()->AppendCallback(std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (seq()) seq()->InsertCallback(at, std::move(fn));
  return *this;
}

// --- Free functions --------------------------------------------------------------------

namespace tween {

template <typename T>
Tweener To(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
  auto t = std::make_shared<ValueTween<T>>();
  t->getter = std::move(getter);
  t->setter = std::move(setter);
  t->endValue = endValue;
  t->duration = duration > 0 ? duration : 0;
  if (target) t->BindTarget(target);
  // Registered at once, so the caller may drop the handle and the tween still runs.
  TweenManager::Current().Add(t);
  return Tweener(t);
}

template Tweener To<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
template Tweener To<Vec2>(Object*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tweener To<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tweener To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

Tweener Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
             float duration) {
  return To<float>(target, std::move(getAlpha), std::move(setAlpha), endAlpha, duration);
}

Tweener ColorTo(Object* target, std::function<Color()> getColor, std::function<void(Color)> setColor, Color endColor,
                float duration) {
  return To<Color>(target, std::move(getColor), std::move(setColor), endColor, duration);
}

// Already registered while empty, so fill it before the manager's next step: a sequence that has
// started takes nothing more.
Sequence NewSequence() {
  auto s = std::make_shared<SequenceTween>();
  TweenManager::Current().Add(s);
  return Sequence(s);
}

int Kill(const Object* target, bool complete) { return TweenManager::Current().KillTarget(target, complete); }

int KillUnder(const GameObject* root, bool complete) { return TweenManager::Current().KillUnder(root, complete); }

}  // namespace tween
}  // namespace engine
