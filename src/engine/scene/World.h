#pragma once
// The running engine: loaded scenes, the frame loop, clocks, routines, the main-thread queue
// and deferred destruction. The run context (Runtime) makes its world current (World::Current()).
//
// Frame order: input, Start of new components, fixed steps, Update, routines, tweens and
// animations, LateUpdate, completions queued from other threads, deferred destruction,
// scene activation, drawing.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/scene/GameObject.h"

namespace engine {

enum class FramePhase { Input, Animation, Completion, Draw };

class World : public CurrentInstance<World> {
 public:
  World();
  // Objects still there are destroyed with their hooks run, the world current meanwhile.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame with the given unscaled delta in seconds.
  void Tick(float unscaledDelta);

  // Clocks.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  static constexpr float kFixedStep = 0.02f;
  // Fixed steps per frame are capped so a long stall cannot freeze the game.
  static constexpr int kMaxFixedStepsPerFrame = 10;
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Work from other threads; runs on the main thread in the completion phase.
  void Post(std::function<void()> fn);
  // From any thread: posts to the world with this id while it exists; false (and nothing
  // posted) once it is gone.
  static bool PostTo(uint64_t worldId, std::function<void()> fn);
  uint64_t id() const { return id_; }

  // Systems of the engine layer run in their phase each frame (tweens, drawing, input).
  int AddSystem(FramePhase phase, std::function<void()> fn);
  void RemoveSystem(int id);

  // Called once, in order, at an orderly shutdown (pending saves are flushed here).
  void AddShutdownHook(std::function<void()> fn);
  void Shutdown();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Ends the run as a failure after this frame (content naming what is not registered); the
  // first reason is kept for the host's error line.
  void Fail(const std::string& reason);
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view name, bool activeOnly) const;

  // Scene swap (single mode): every root that is not persistent is removed at once and
  // destroyed at the end of the frame; then `build` creates the new scene's objects.
  void ReplaceScene(const std::function<void()>& build);
  // Deferred to the end of the current frame (after destruction).
  void AtEndOfFrame(std::function<void()> fn);

  // Internal hooks used by GameObject and Component.
  void AddRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  void MarkDestroy(Object* target);
  void ComponentLive(Component* c);
  void ComponentDead(Component* c);
  void ComponentCreated(Component* c);
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(Component* owner);
  size_t routineCount() const { return routines_.size(); }

  // Destroys every object and routine now, hooks run (the end of a run, before the services
  // the objects use go).
  void Clear();

  // The name of the last activated scene (SceneManager).
  const std::string& activeSceneName() const { return activeSceneName_; }
  void SetActiveSceneName(std::string name) { activeSceneName_ = std::move(name); }

 private:
  struct RoutineEntry {
    Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle handle;
  };
  struct SystemEntry {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };

  void RunStarts();
  void RunFixed();
  void RunUpdates(bool late);
  void RunRoutines();
  void RunSystems(FramePhase phase);
  void DrainPosted();
  void RunDestruction();
  bool StepRoutine(RoutineEntry& e);
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);

  uint64_t id_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  std::string failure_;
  bool shutDown_ = false;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<Component*> live_;  // components that get Update, in registration order
  size_t liveHoles_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<RoutineEntry> routines_;
  Routine::Handle runningTop_;
  bool killRunning_ = false;
  std::vector<SystemEntry> systems_;
  int nextSystemId_ = 1;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::function<void()>> shutdownHooks_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::string activeSceneName_;
};

void LogException(const char* what, const Component* c, const std::exception_ptr& e);

// Runs game code behind the exception barrier: an exception is logged with what was running
// (component class and object path when given) and the engine goes on. A template, so that
// the barrier around each lifecycle call is the call itself inside one try: nothing is
// allocated or type-erased on the way.
template <typename F>
inline void Guard(const char* what, const Component* c, F&& fn) {
  try {
    std::forward<F>(fn)();
  } catch (...) {
    LogException(what, c, std::current_exception());
  }
}

}  // namespace engine
