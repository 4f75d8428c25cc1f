/*
 * Advances clip entries on numbered tracks and reports what happened to them. SetAnimation,
 * ClearTrack and Update change the tracks and put notes into one queue, and Drain then runs the
 * handlers, so these find the change already made. Handlers may call back into the state; their
 * notes join the same queue. Apply is a separate call that copies clip names and times into a
 * skeleton.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/World.h"

namespace engine {
namespace {
// Clip times are sums of single-precision frame steps: a moment missed by less than this
// counts as reached (the same tolerance as the tweens and routines).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

template <typename... Args>
void Signal<Args...>::Emit(Args... args) const {
  // A handler may add or remove handlers: removed ones are skipped, new ones wait.
  auto copy = handlers_;
  // Walking the copy keeps a handler's function alive even when it removes itself while running.
  for (auto& [id, fn] : copy) {
    bool still = false;
    for (auto& h : handlers_)
      if (h.first == id) still = true;
    if (!still || !fn) continue;
    Guard("skeleton animation handler", nullptr, [&] { fn(args...); });
  }
}

// The body of Emit is in this source file only, so a signal with other arguments needs its own
// line here to link.
template class Signal<TrackEntry&>;
template class Signal<TrackEntry&, const SkeletonEvent&>;

// --- TrackEntry ------------------------------------------------------------------------

bool TrackEntry::IsComplete() const { return trackTime_ + kTimeEpsilon >= clip_->duration; }

float TrackEntry::animationTime() const {
  double d = clip_->duration;
  // Also keeps fmod from a zero divisor. With a duration of 2 and a track time of 5, a loop is at
  // 1 and a one-shot at 2.
  if (d <= 0) return 0;
  if (loop_) return static_cast<float>(std::fmod(trackTime_, d));
  return static_cast<float>(std::min(trackTime_, d));
}

// --- Skeleton --------------------------------------------------------------------------

void Skeleton::SetSkin(const std::string& name) {
  // Checked before anything is assigned, so an unknown name leaves both skins as they were.
  if (!data_->HasSkin(name)) throw std::invalid_argument("Skin not found: " + name);
  if (skin_.empty()) shownSkin_ = name;
  skin_ = name;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() { pose_.clear(); }

void Skeleton::SetSlotsToSetupPose() { shownSkin_ = skin_; }

// --- AnimationState --------------------------------------------------------------------

AnimationState::~AnimationState() = default;

// Compares the entry itself, not its clip: setting the same animation again makes the earlier
// entry no longer current.
bool AnimationState::IsCurrent(const TrackEntry* e) const {
  return e && e->track_ >= 0 && e->track_ < static_cast<int>(tracks_.size()) && tracks_[e->track_].get() == e;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].get();
}

// Both checks throw before any track changes. Called from a handler, it returns before its own
// notes are delivered; called from outside, its handlers have run and may already have replaced
// the returned entry.
TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (track < 0) throw std::invalid_argument("Track index is negative");
  const SkeletonClip* clip = data_->FindAnimation(name);
  if (!clip) throw std::invalid_argument("Animation not found: " + name);
  // The slots skipped over are null, so setting track 3 first leaves 0 to 2 empty; code that walks
  // the tracks must expect that.
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);

  auto entry = std::make_shared<TrackEntry>();
  entry->data_ = data_;
  entry->clip_ = clip;
  entry->track_ = track;
  entry->loop_ = loop;
  TrackEntryPtr cur = tracks_[track];
  if (cur) {
    Queue(Kind::Interrupt, cur);
    if (cur->mixingFrom_) {
      // Only one entry fades out at a time: the older one goes at once.
      Queue(Kind::End, cur->mixingFrom_);
      cur->mixingFrom_.reset();
    }
    // An entry that never moved is replaced outright.
    float mix = cur->fresh_ ? 0 : Data().GetMix(cur->animationName(), name);
    // With a mix of 0.2 the new entry owns the old one, and End waits until Update has run the
    // fade; without a mix End is queued now.
    if (mix > 0) {
      entry->mixingFrom_ = cur;
      entry->mixDuration_ = mix;
    } else {
      Queue(Kind::End, cur);
    }
  }
  tracks_[track] = entry;
  Queue(Kind::Start, entry);
  Drain();
  return entry;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  TrackEntryPtr cur = tracks_[track];
  // Emptied before the handlers run, so an End handler finds the track free and may set an
  // animation on it.
  tracks_[track].reset();
  Queue(Kind::End, cur);
  if (cur->mixingFrom_) {
    Queue(Kind::End, cur->mixingFrom_);
    cur->mixingFrom_.reset();
  }
  Drain();
}

void AnimationState::ClearTracks() {
  // The size is read anew at each turn, since an End handler may add tracks.
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

// Takes the events after `from` up to and including `to`, so adjoining ranges never share one. The
// break relies on events being in time order.
void AnimationState::QueueEvents(const TrackEntryPtr& e, double from, double to, bool includeFrom) {
  for (auto& ev : e->clip_->events) {
    if (ev.time > to) break;
    // The note holds the entry and the entry holds the data, so the pointer to the event stays
    // good while it waits.
    if (ev.time > from || (includeFrom && ev.time == from)) Queue(Kind::Event, e, &ev);
  }
}

void AnimationState::QueueTimeline(const TrackEntryPtr& e, double from, double to, bool includeFrom) {
  const double d = e->clip_->duration;
  if (d <= 0) {
    // A clip without length completes at once (a looping one at every step).
    if (includeFrom || e->loop_) {
      if (includeFrom) QueueEvents(e, 0, 0, true);
      Queue(Kind::Complete, e);
    }
    return;
  }
  if (!e->loop_) {
    double a = std::min(from, d), b = std::min(to, d);
    QueueEvents(e, a, b, includeFrom);
    // Only the step that crosses the end passes: with a duration of 1, 0.9 to 1.1 completes and
    // 1.1 to 1.3 does not.
    if (from < d && to >= d) Queue(Kind::Complete, e);
    return;
  }
  // Splits the step at the cycle ends. With a duration of 1, a step from 0.75 to 2.25 queues the
  // events after 0.75 up to 1, Complete, those from 0 to 1, Complete, and those from 0 to 0.25.
  // Later cycles include their start, so an event at 0 fires each time round.
  const double k0 = std::floor(from / d), k1 = std::floor(to / d);
  for (double k = k0; k <= k1; ++k) {
    double a = k == k0 ? from - k * d : 0;
    double b = k == k1 ? to - k * d : d;
    QueueEvents(e, a, b, k == k0 ? includeFrom : true);
    if (k < k1) Queue(Kind::Complete, e);
  }
}

void AnimationState::Update(float delta) {
  const double dt = static_cast<double>(delta) * timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntryPtr cur = tracks_[i];
    if (!cur) continue;
    const double step = dt * cur->timeScale;
    if (TrackEntryPtr from = cur->mixingFrom_) {
      // Fading out: its clock runs, but it reports nothing more than its end.
      from->trackTime_ += dt * from->timeScale;
      // The fade runs on the new entry's clock: at an entry time scale of 0.5, a fade of 0.2 takes
      // 0.4 seconds of state time.
      cur->mixTime_ += step;
      if (cur->mixTime_ >= cur->mixDuration_) {
        cur->mixingFrom_.reset();
        Queue(Kind::End, from);
      }
    }
    if (step <= 0) continue;  // a time scale of 0 holds it, events at its very start too
    const double before = cur->trackTime_;
    cur->trackTime_ += step;
    const bool fresh = cur->fresh_;
    cur->fresh_ = false;
    // Both ends move by the same tolerance, so steps adjoin without gap or overlap. A step ending
    // at 0.9999995 has reached 1, and the next one starts behind it.
    QueueTimeline(cur, fresh ? 0 : before + kTimeEpsilon, cur->trackTime_ + kTimeEpsilon, fresh);
  }
  Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.pose_.resize(tracks_.size());
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (tracks_[i]) skeleton.pose_[i] = {tracks_[i]->animationName(), tracks_[i]->animationTime()};
    else skeleton.pose_[i] = {};
  }
}

void AnimationState::Drain() {
  if (draining_) return;  // the running drain delivers what was queued meanwhile
  draining_ = true;
  while (!queue_.empty()) {
    // Taken out before the handlers run, because they may add notes or clear the queue; the note
    // also keeps its entry alive meanwhile.
    Note n = std::move(queue_.front());
    queue_.pop_front();
    TrackEntry& e = *n.entry;
    switch (n.kind) {
      case Kind::Start:
        e.Start.Emit(e);
        Start.Emit(e);
        break;
      case Kind::Interrupt:
        e.Interrupt.Emit(e);
        Interrupt.Emit(e);
        break;
      case Kind::End:
        e.End.Emit(e);
        End.Emit(e);
        break;
      case Kind::Complete:
        if (!IsCurrent(&e)) break;
        e.Complete.Emit(e);
        Complete.Emit(e);
        break;
      case Kind::Event:
        if (!IsCurrent(&e)) break;
        e.Event.Emit(e, *n.event);
        // Asked again because the entry's own handler may just have replaced it.
        if (IsCurrent(&e)) Event.Emit(e, *n.event);
        break;
    }
  }
  draining_ = false;
}

}  // namespace engine
