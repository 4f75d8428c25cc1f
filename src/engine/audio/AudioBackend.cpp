#include "engine/audio/AudioBackend.h"

#include "engine/scene/World.h"

namespace engine {
namespace {
double Now() { return World::Exists() ? World::Current().unscaledTime() : 0; }
}  // namespace

uint64_t RecordingAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.address = clip->address;
  v.clip = clip->name;
  v.length = clip->length;
  v.settings = settings;
  v.startTime = Now();
  voices_.push_back(v);
  return v.id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Get(uint64_t voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(uint64_t voice) const {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void RecordingAudioBackend::Stop(uint64_t voice) {
  Voice* v = Get(voice);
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

bool RecordingAudioBackend::IsPlaying(uint64_t voice) const {
  const Voice* v = Find(voice);
  if (!v || v->stopped) return false;
  if (v->settings.loop || v->length <= 0) return true;
  double pitch = v->settings.pitch > 0 ? v->settings.pitch : 1;
  return Now() - v->startTime < v->length / pitch;
}

std::vector<const RecordingAudioBackend::Voice*> RecordingAudioBackend::Playing() const {
  std::vector<const Voice*> out;
  for (auto& v : voices_)
    if (IsPlaying(v.id)) out.push_back(&v);
  return out;
}

}  // namespace engine
