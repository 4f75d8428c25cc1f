/*
 * Drives the engine's frame: one Tick advances the clocks, then takes components through Start,
 * fixed steps, Update, routines and LateUpdate with the registered systems in between, and ends
 * with deferred destruction and drawing. Components enter live_ through ComponentLive and leave a
 * null hole through ComponentDead, so loops by index keep working while hooks change the list.
 * MarkDestroy only queues an object for the end of the frame, whereas ReplaceScene and Clear
 * destroy at once. Lifecycle hooks run inside Guard and routines inside StepRoutine, which log an
 * exception and go on. Only the world table and the posted queue have locks.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// The worlds that exist, by id, for other threads that post into one (PostTo).
std::mutex g_worldsMutex;
std::map<uint64_t, World*> g_worlds;
uint64_t g_nextWorldId = 0;

// Frees a routine and the chain of routines it awaits, outermost first. The inner handle lives in
// the promise, which goes with the frame, so it is read out before destroy(). Every frame in the
// chain must be suspended; an empty handle does nothing.
void DestroyChain(Routine::Handle h) {
  while (h) {
    Routine::Handle inner = h.promise().inner;
    h.promise().inner = {};
    h.destroy();
    h = inner;
  }
}
}  // namespace

void LogException(const char* what, const Component* c, const std::exception_ptr& e) {
  std::string where;
  if (c) {
    where = " in " + c->ClassName();
    if (c->gameObject()) where += " at " + c->gameObject()->Path();
  }
  Log::CaughtException(what, where, e);
}

World::World() {
  std::lock_guard lock(g_worldsMutex);
  id_ = ++g_nextWorldId;
  g_worlds[id_] = this;
}

World::~World() {
  if (!roots_.empty() || !routines_.empty()) {
    // The hooks of what is left ask for their world.
    CurrentScope<World> current(*this);
    Clear();
  }
  // PostTo holds this same lock while it posts, so another thread either completes its post first
  // or no longer finds the id.
  std::lock_guard lock(g_worldsMutex);
  g_worlds.erase(id_);
}

void World::Clear() {
  // Hooks still run for what is left, so components release what they hold.
  while (!roots_.empty()) {
    // The last root is read anew each round, because DestroyNow takes it out of roots_ and the
    // hooks may add or remove others.
    GameObject* r = roots_.back().get();
    DestroyNow(r);
  }
  for (auto& e : routines_) DestroyChain(e.handle);
  routines_.clear();
}

void World::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

bool World::PostTo(uint64_t worldId, std::function<void()> fn) {
  // Held through Post, so the world cannot leave the table between lookup and post. The lock order
  // is g_worldsMutex, then postMutex_; code that holds postMutex_ must not take the other.
  std::lock_guard lock(g_worldsMutex);
  auto it = g_worlds.find(worldId);
  if (it == g_worlds.end()) return false;
  it->second->Post(std::move(fn));
  return true;
}

int World::AddSystem(FramePhase phase, std::function<void()> fn) {
  int id = nextSystemId_++;
  systems_.push_back({id, phase, std::move(fn)});
  return id;
}

// Empties the function but keeps the entry, since RunSystems may be walking systems_ by index when
// a system removes itself. An unknown id changes nothing.
void World::RemoveSystem(int id) {
  for (auto& s : systems_)
    if (s.id == id) s.fn = nullptr;
}

void World::Fail(const std::string& reason) {
  // failed() tests for a non-empty text, so an empty reason is replaced to count as a failure too.
  if (failure_.empty()) failure_ = reason.empty() ? std::string("unknown failure") : reason;
  quitRequested_ = true;
}

void World::AddShutdownHook(std::function<void()> fn) { shutdownHooks_.push_back(std::move(fn)); }

void World::Shutdown() {
  if (shutDown_) return;
  // Set before any work runs, so a hook that calls Shutdown again returns at once. Completions
  // already posted run ahead of the hooks.
  shutDown_ = true;
  DrainPosted();
  for (auto& h : shutdownHooks_) Guard("shutdown", nullptr, h);
}

GameObject* World::FindRoot(std::string_view name, bool activeOnly) const {
  for (auto& r : roots_)
    if (r->name() == name && (!activeOnly || r->activeSelf())) return r.get();
  return nullptr;
}

void World::AddRoot(std::unique_ptr<GameObject> obj) { roots_.push_back(std::move(obj)); }

// Hands ownership to the caller, so dropping the result frees the object. Null when obj is not a
// root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* obj) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == obj) {
      auto p = std::move(*it);
      roots_.erase(it);
      return p;
    }
  return nullptr;
}

void World::ReplaceScene(const std::function<void()>& build) {
  // Collected first because DestroyNow edits roots_. The old objects are gone, hooks included,
  // before build runs.
  std::vector<GameObject*> old;
  for (auto& r : roots_)
    if (!r->persistent_) old.push_back(r.get());
  for (GameObject* g : old) DestroyNow(g);
  if (build) build();
}

void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::MarkDestroy(Object* target) {
  if (target->destroyPending_) return;
  if (auto* t = dynamic_cast<Transform*>(target)) {
    Log::Warning("A Transform cannot be destroyed on its own: " + t->gameObject()->Path());
    return;
  }
  target->destroyPending_ = true;
  pendingDestroy_.emplace_back(target);
}

// RunStarts compares this with the current frame: a component created in frame 7 gets its Start in
// frame 8 at the earliest, and one made before the first Tick holds 0 and can start in frame 1.
void World::ComponentCreated(Component* c) { c->createdFrame_ = frameCount_; }

void World::ComponentLive(Component* c) {
  // The slot lets ComponentDead find the entry without a search. A component that goes dead and
  // live again before its Start is queued twice; RunStarts drops the second entry by started_.
  c->updateSlot_ = static_cast<int>(live_.size());
  live_.push_back(c);
  // Only live components wait for Start, so inactive subtrees cost nothing per frame.
  if (!c->started_) pendingStart_.emplace_back(c);
}

void World::ComponentDead(Component* c) {
  if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(live_.size()) && live_[c->updateSlot_] == c) {
    // A hole instead of an erase: RunFixed or RunUpdates may be in the middle of live_.
    live_[c->updateSlot_] = nullptr;
    ++liveHoles_;
  }
  c->updateSlot_ = -1;
}

// Takes over the coroutine and runs it at once, inside the caller, up to its first wait. Only a
// routine that has not ended by then is stored for RunRoutines.
void World::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  RoutineEntry e{owner, Ref<Component>(owner), h};
  if (!StepRoutine(e)) routines_.push_back(e);
}

void World::StopRoutines(Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner && e.handle) {
      if (e.handle == runningTop_) {
        killRunning_ = true;  // it is executing now: end it once it yields
        continue;
      }
      DestroyChain(e.handle);
      // The empty entry stays until RunRoutines sweeps it out, so the indices of a running pass
      // hold.
      e.handle = {};
    }
}

namespace {
// Advances one routine (and any routine it awaits). Returns true when it has ended.
bool Pump(Routine::Handle h, float dt, float udt, bool initial) {
  auto& p = h.promise();
  if (!initial) {
    switch (p.wait) {
      // The tolerance keeps a wait of 0.5 s over five frames of 0.1 s from slipping a frame.
      case WaitKind::Scaled:
        // A wait of 0.25 s with dt 0.1 goes to 0.15, 0.05 and -0.05 and ends at the third check.
        // The overshoot is not carried into the next wait.
        p.remaining -= dt;
        if (p.remaining > 1e-6f) return false;
        break;
      case WaitKind::Unscaled:
        p.remaining -= udt;
        if (p.remaining > 1e-6f) return false;
        break;
      case WaitKind::Until:
        if (p.until && !p.until()) return false;
        break;
      case WaitKind::Routine:
        // The awaited routine advances first, and the outer one stays suspended while it waits.
        // Once it has ended, its frame is freed and the outer one resumes in the same call.
        if (p.inner && !Pump(p.inner, dt, udt, false)) return false;
        DestroyChain(p.inner);
        p.inner = {};
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        break;
    }
  }
  for (;;) {
    // Cleared so that a wait found after resume() was set by this run and is not a leftover.
    p.wait = WaitKind::None;
    p.until = nullptr;
    h.resume();
    // An error in an inner routine passes up through the nested Pump calls to StepRoutine and ends
    // the whole chain; the awaiting coroutine gets no chance to catch it.
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
    if (h.done()) return true;
    if (p.wait == WaitKind::Routine && p.inner) {
      // A newly awaited routine starts right away. If it ends without waiting, the loop resumes
      // the outer one without losing a frame.
      if (!Pump(p.inner, dt, udt, true)) return false;
      DestroyChain(p.inner);
      p.inner = {};
      continue;
    }
    return false;
  }
}
}  // namespace

bool World::StepRoutine(RoutineEntry& e) {
  bool initial = true;
  // A fresh routine has never run; a stored one resumes by its wait.
  if (e.handle.promise().wait != WaitKind::None || e.handle.promise().inner) initial = false;
  bool done = false;
  // Saved because a routine can start another, which nests a StepRoutine in this one; the outer
  // values must be back when it returns.
  Routine::Handle prevRunning = runningTop_;
  bool prevKill = killRunning_;
  runningTop_ = e.handle;
  killRunning_ = false;
  try {
    done = Pump(e.handle, deltaTime_, unscaledDeltaTime_, initial);
  } catch (...) {
    LogException("routine", e.ownerRef.get(), std::current_exception());
    done = true;
  }
  if (killRunning_) done = true;
  runningTop_ = prevRunning;
  killRunning_ = prevKill;
  if (done) {
    DestroyChain(e.handle);
    e.handle = {};
  }
  return done;
}

void World::RunRoutines() {
  // Routines added during this pass lie beyond n and wait for the next one.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto& e = routines_[i];
    if (!e.handle) continue;
    if (!e.ownerRef || e.ownerRef->destroyed_) {
      DestroyChain(e.handle);
      e.handle = {};
      continue;
    }
    // Stepping may start routines and reallocate routines_, which would leave e dangling. The copy
    // is stepped, and its handle, empty if the routine ended, is written back by index.
    RoutineEntry copy = e;
    StepRoutine(copy);
    routines_[i].handle = copy.handle;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.handle; }),
                  routines_.end());
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Component>> keep;
  std::vector<Ref<Component>> todo;
  todo.swap(pendingStart_);
  for (auto& r : todo) {
    Component* c = r.get();
    if (!c || c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it goes live
    if (c->createdFrame_ >= frameCount_) {
      keep.push_back(r);
      continue;
    }
    // Set before the call, so a Start that throws is logged once and not tried again.
    c->started_ = true;
    Guard("Start", c, [c] { c->Start(); });
  }
  // Components created while the Starts ran are already in pendingStart_.
  keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_.swap(keep);
}

void World::RunFixed() {
  // Leftover time carries over: a frame of 0.05 s runs two steps and keeps about 0.01 s.
  fixedAccumulator_ += unscaledDeltaTime_;
  int steps = 0;
  // The small tolerance keeps frames of exactly 0.005 s or 0.01 s from drifting a step late.
  while (fixedAccumulator_ + 1e-7 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= kFixedStep;
    ++steps;
    inFixedStep_ = true;
    // Components that go live during the step are appended past n and wait for a later step.
    // Access is by index because the append may reallocate live_.
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (c && c->started_ && !c->destroyed_) Guard("FixedUpdate", c, [c] { c->FixedUpdate(); });
    }
    inFixedStep_ = false;
  }
  // After a stall the backlog is dropped: a 1 s frame runs 10 steps, worth 0.2 s, and the
  // remaining 0.8 s is discarded instead of forcing full batches on the following frames.
  if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > kFixedStep) fixedAccumulator_ = 0;
  // The tolerance above can let a step start slightly early and leave a tiny negative rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::RunUpdates(bool late) {
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || !c->started_ || c->destroyed_) continue;
    if (late)
      Guard("LateUpdate", c, [c] { c->LateUpdate(); });
    else
      Guard("Update", c, [c] { c->Update(); });
  }
}

void World::RunSystems(FramePhase phase) {
  size_t n = systems_.size();
  for (size_t i = 0; i < n; ++i) {
    if (systems_[i].phase != phase || !systems_[i].fn) continue;
    auto fn = systems_[i].fn;  // the system may add or remove systems
    Guard("engine system", nullptr, fn);
  }
}

void World::DrainPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postMutex_);
    // Swapped out so the work runs without the lock. A completion can then call Post itself, and
    // what it posts waits for the next drain.
    work.swap(posted_);
  }
  for (auto& fn : work) Guard("completion", nullptr, fn);
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Routines go first, so that none resumes on a component whose hooks have already run.
  StopRoutines(c);
  if (c->live_) {
    c->live_ = false;
    ComponentDead(c);
    Guard("OnDisable", c, [c] { c->OnDisable(); });
  }
  c->destroyed_ = true;
  // A component that was never awoken gets no OnDestroy. With destroyed_ already set, a repeated
  // call from the hook returns at once.
  if (c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
}

void World::DestroyNow(GameObject* obj) {
  // Deactivate the subtree (OnDisable), then OnDestroy for every component, then free it.
  obj->destroyPending_ = true;
  std::vector<GameObject*> stack{obj};
  std::vector<GameObject*> order;
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (auto& ch : g->children_) stack.push_back(ch.get());
  }
  // Parents come before their children in this order. Each component gets OnDisable, if it was
  // live, and then OnDestroy, while the whole subtree is still allocated.
  for (GameObject* g : order) {
    g->activeInHierarchy_ = false;
    for (auto& c : g->components_) DestroyComponentNow(c.get());
  }
  // Ownership moves out of the parent or the root list first, so the object is no longer reachable
  // there when reset() frees it with its children.
  std::unique_ptr<GameObject> owned;
  if (GameObject* p = obj->parent_) {
    auto& v = p->children_;
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == obj) {
        owned = std::move(*it);
        v.erase(it);
        break;
      }
    p->UnindexChild(obj);
  } else {
    owned = TakeRoot(obj);
  }
  owned.reset();
}

void World::RunDestruction() {
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<Object>> batch;
    // Hooks may mark more objects while the batch runs; those land in the emptied queue and are
    // handled by the next round.
    batch.swap(pendingDestroy_);
    for (auto& r : batch) {
      Object* o = r.get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        DestroyNow(g);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* owner = c->gameObject();
        DestroyComponentNow(c);
        auto& v = owner->components_;
        for (auto it = v.begin(); it != v.end(); ++it)
          if (it->get() == c) {
            v.erase(it);
            break;
          }
      }
    }
  }
  // Packing waits until holes are both numerous and the majority: 80 holes in 150 entries leave
  // 70, but 80 in 200 stay. It keeps the order and rewrites each updateSlot_, and must not run
  // while live_ is being walked.
  if (liveHoles_ > 64 && liveHoles_ * 2 > live_.size()) {
    std::vector<Component*> packed;
    packed.reserve(live_.size() - liveHoles_);
    for (Component* c : live_)
      if (c) {
        c->updateSlot_ = static_cast<int>(packed.size());
        packed.push_back(c);
      }
    live_.swap(packed);
    liveHoles_ = 0;
  }
}

void World::Tick(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  // Fixed here for the whole frame; a time scale set later in the frame takes effect with the next
  // Tick.
  deltaTime_ = unscaledDelta * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDelta;

  RunSystems(FramePhase::Input);
  RunStarts();
  RunFixed();
  // A second pass, so that an older component activated by a fixed step gets its Start before this
  // frame's Update.
  RunStarts();
  RunUpdates(false);
  RunRoutines();
  RunSystems(FramePhase::Animation);
  RunUpdates(true);
  DrainPosted();
  RunSystems(FramePhase::Completion);
  RunDestruction();
  while (!endOfFrame_.empty()) {
    std::vector<std::function<void()>> work;
    // Work queued by these callbacks runs in another round of the same frame, and what they
    // destroy is gone before Draw.
    work.swap(endOfFrame_);
    for (auto& fn : work) Guard("end of frame", nullptr, fn);
    RunDestruction();
  }
  RunSystems(FramePhase::Draw);
}

// --- Time ---
float Time::deltaTime() {
  World& w = World::Current();
  // Inside FixedUpdate this answers the fixed step, so movement code written with deltaTime works
  // in both kinds of update.
  return w.inFixedStep() ? World::kFixedStep : w.deltaTime();
}
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float s) { World::Current().SetTimeScale(s); }
double Time::time() { return World::Current().time(); }
double Time::unscaledTime() { return World::Current().unscaledTime(); }
double Time::realtimeSinceStartup() { return World::Current().unscaledTime(); }
int64_t Time::frameCount() { return World::Current().frameCount(); }
float Time::fixedDeltaTime() { return World::kFixedStep; }
int Time::targetFrameRate() { return World::Current().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { World::Current().SetTargetFrameRate(fps); }

}  // namespace engine
