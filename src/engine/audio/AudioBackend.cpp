/*
 * Keeps a record of voices instead of playing them. Nothing is ticked: whether a voice still
 * sounds is worked out on demand from its start time, length and pitch. The index maps ids to
 * places in the list, so it must be rebuilt whenever voices are erased.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {
namespace {
double Now() { return World::Exists() ? World::Current().unscaledTime() : 0; }
}  // namespace

uint64_t RecordingAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  if (voices_.size() >= kKeep) {
    // A long run would otherwise keep every sound it ever played: the ended ones go first,
    // then the oldest one-shots of unknown length.
    std::erase_if(voices_, [this](const Voice& old) { return !Sounding(old); });
    // With 4096 voices of which 1000 have ended, 3096 remain, so the 1048 oldest that do not loop
    // go and 2048 stay. The count is captured by reference because the algorithm may copy the
    // predicate.
    size_t excess = voices_.size() > kKeep / 2 ? voices_.size() - kKeep / 2 : 0;
    std::erase_if(voices_, [&excess](const Voice& old) {
      if (excess == 0 || old.settings.loop) return false;
      --excess;
      return true;
    });
    Reindex();
  }
  Voice v;
  v.id = nextId_++;
  v.address = clip->address;
  v.clip = clip->name;
  v.length = clip->length;
  v.settings = settings;
  v.startTime = Now();
  index_[v.id] = voices_.size();
  voices_.push_back(v);
  return v.id;
}

void RecordingAudioBackend::Reindex() {
  index_.clear();
  for (size_t i = 0; i < voices_.size(); ++i) index_[voices_[i].id] = i;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Get(uint64_t voice) {
  auto it = index_.find(voice);
  return it == index_.end() ? nullptr : &voices_[it->second];
}

// The pointer leads into voices_, so it holds only until the next Start or Clear.
const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(uint64_t voice) const {
  auto it = index_.find(voice);
  return it == index_.end() ? nullptr : &voices_[it->second];
}

void RecordingAudioBackend::Stop(uint64_t voice) {
  Voice* v = Get(voice);
  // A voice that ran out by itself is not marked as stopped.
  if (!v || !IsPlaying(voice)) return;
  v->stopped = true;
  v->stopTime = Now();
}

void RecordingAudioBackend::Update(uint64_t voice, const VoiceSettings& settings) {
  if (!IsPlaying(voice)) return;  // a voice that has ended keeps what it played with
  Voice* v = Get(voice);
  v->settings.volume = settings.volume;
  v->settings.pitch = settings.pitch;
  v->settings.mute = settings.mute;
}

// A clip of 3 seconds at pitch 1.5 sounds for 2. The current pitch counts for the whole time since
// the start, and a pitch of zero or less counts as 1.
bool RecordingAudioBackend::Sounding(const Voice& v) const {
  if (v.stopped) return false;
  if (v.settings.loop || v.length <= 0) return true;
  double pitch = v.settings.pitch > 0 ? v.settings.pitch : 1;
  return Now() - v.startTime < v.length / pitch;
}

bool RecordingAudioBackend::IsPlaying(uint64_t voice) const {
  const Voice* v = Find(voice);
  return v && Sounding(*v);
}

std::vector<const RecordingAudioBackend::Voice*> RecordingAudioBackend::Playing() const {
  std::vector<const Voice*> out;
  for (auto& v : voices_)
    if (Sounding(v)) out.push_back(&v);
  return out;
}

}  // namespace engine
