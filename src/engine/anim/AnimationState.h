#pragma once
// The skeletal-animation stand-in: a skeleton (skin, tint, pose) and its animation state of
// tracks, each playing one clip entry. Headless nothing is drawn, but every clip keeps its
// time and every event and completion fires on time.
//
// Rules of the state:
// - SetAnimation on a track interrupts its entry (Interrupt, then End once it is gone); the
//   interrupted entry never completes. With a mix time above 0 it fades out for that time;
//   the events of an entry being mixed out are not delivered.
// - Complete fires at the end of every cycle of a looping entry and once for a one-shot,
//   which then holds its last pose.
// - Handlers run after the step that caused them, in order: the entry's own, then the
//   state's. They may set animations (re-entrantly): an Event or Complete still waiting is
//   delivered only while its entry is the current one of its track.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

// Handlers added and removed by id; each runs behind the exception barrier.
template <typename... Args>
class Signal {
 public:
  int Add(std::function<void(Args...)> fn) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(fn));
    return id;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  void Emit(Args... args) const;

 private:
  int nextId_ = 1;
  std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
};

class AnimationState;

class TrackEntry {
 public:
  const std::string& animationName() const { return clip_->name; }
  const SkeletonClip& animation() const { return *clip_; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  float timeScale = 1;
  // Seconds since it was set (scaled by the time scales).
  float trackTime() const { return static_cast<float>(trackTime_); }
  // Where in the clip the pose is: the last pose once a one-shot has ended.
  float animationTime() const;
  float animationEnd() const { return clip_->duration; }
  // It has reached its clip's end (as its Complete notification counts it).
  bool IsComplete() const;
  float mixDuration() const { return static_cast<float>(mixDuration_); }
  // Shortens or lengthens the fade from the entry it replaced (0: that one ends at the
  // next step).
  void SetMixDuration(float seconds) { mixDuration_ = seconds > 0 ? seconds : 0; }
  float mixTime() const { return static_cast<float>(mixTime_); }
  // The entry fading out under this one, if any.
  TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

  Signal<TrackEntry&> Start, Interrupt, End, Complete;
  Signal<TrackEntry&, const SkeletonEvent&> Event;

 private:
  friend class AnimationState;
  std::shared_ptr<const SkeletonData> data_;  // keeps the clip alive
  const SkeletonClip* clip_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  bool fresh_ = true;  // not stepped yet: events at the very start are still due
  double trackTime_ = 0;
  double mixTime_ = 0, mixDuration_ = 0;
  std::shared_ptr<TrackEntry> mixingFrom_;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}
  SkeletonData& data() const { return *data_; }

  // Throws std::invalid_argument for a skin the data lacks. The first skin set shows at
  // once; a change of skin shows once the slots are set to their setup pose.
  void SetSkin(const std::string& name);
  const std::string& skinName() const { return skin_; }
  const std::string& shownSkin() const { return shownSkin_; }
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  Color color = Color::White();  // tint
  void SetColor(Color c) { color = c; }

  struct Pose {
    std::string animation;  // empty: the setup pose
    float time = 0;
  };
  // The pose of each track, as the last Apply left it.
  const std::vector<Pose>& pose() const { return pose_; }

 private:
  friend class AnimationState;
  std::shared_ptr<SkeletonData> data_;
  std::string skin_, shownSkin_;
  std::vector<Pose> pose_;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}
  ~AnimationState();

  // The mix times of the data: shared by every state made from the same data.
  AnimationStateData& Data() const { return data_->stateData; }
  float timeScale = 1;

  // Throws std::invalid_argument for a clip the data lacks.
  TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  // Advances every track by `delta` seconds and delivers what happened.
  void Update(float delta);
  // Puts the current clip times into the skeleton's pose.
  void Apply(Skeleton& skeleton) const;
  // Drops the notifications not yet delivered.
  void ClearListenerNotifications() { queue_.clear(); }

  Signal<TrackEntry&> Start, Interrupt, End, Complete;
  Signal<TrackEntry&, const SkeletonEvent&> Event;

 private:
  enum class Kind { Start, Interrupt, End, Complete, Event };
  struct Note {
    Kind kind;
    TrackEntryPtr entry;
    const SkeletonEvent* event = nullptr;
  };
  void Queue(Kind k, const TrackEntryPtr& e, const SkeletonEvent* ev = nullptr) { queue_.push_back({k, e, ev}); }
  void QueueTimeline(const TrackEntryPtr& e, double from, double to, bool includeFrom);
  void QueueEvents(const TrackEntryPtr& e, double from, double to, bool includeFrom);
  void Drain();
  bool IsCurrent(const TrackEntry* e) const;

  std::shared_ptr<SkeletonData> data_;
  std::vector<TrackEntryPtr> tracks_;
  std::deque<Note> queue_;
  bool draining_ = false;
};

}  // namespace engine
