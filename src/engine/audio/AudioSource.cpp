/*
 * Plays clips for a component by holding voice ids that the current run's AudioBackend hands out.
 * Play owns a single main voice and PlayOneShot collects further ones, with 0 meaning no voice.
 * The setters store a value and then call Refresh, which sends newly built settings to the voices
 * still held. The back end is looked up on each use, so without an active AudioSystem the calls do
 * nothing audible.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/scene/World.h"

namespace engine {

AudioBackend* AudioSource::Backend() const {
  AudioSystem* audio = AudioSystem::Find();
  return audio ? &audio->backend() : nullptr;
}

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
  VoiceSettings s;
  // The product is clamped, not just the source's volume: 0.5 with a scale of 3 gives 1, not 1.5.
  s.volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
  s.pitch = pitch_;
  s.mute = mute_;
  s.loop = loop;
  return s;
}

void AudioSource::Play() {
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_) b->Stop(main_);
  // Cleared before the clip is tested, so a source without a clip does not keep the id of a
  // stopped voice.
  main_ = 0;
  if (clip) main_ = b->Start(clip, Settings(1, loop_));
}

void AudioSource::Stop() {
  // Leaves before the lookup when nothing was started, which is the common case when a source is
  // disabled.
  if (!main_ && shots_.empty()) return;
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_) b->Stop(main_);
  main_ = 0;
  for (auto& s : shots_) b->Stop(s.voice);
  shots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
  AudioBackend* b = Backend();
  if (!b || !shot) return;
  // Ended one-shots are dropped now and then, not on every call: a burst stays cheap.
  if (shots_.size() >= pruneAt_) {
    std::erase_if(shots_, [b](const Shot& s) { return !b->IsPlaying(s.voice); });
    // The threshold follows the survivors: with 10 left it stays at 20, with 3 left it falls back
    // to 16. The list therefore has to grow noticeably before the next scan.
    pruneAt_ = std::max<size_t>(16, shots_.size() * 2);
  }
  // An id of 0 means the back end started nothing, so there is no voice to remember.
  if (uint64_t v = b->Start(shot, Settings(volumeScale, false))) shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  AudioBackend* b = Backend();
  return b && main_ && b->IsPlaying(main_);
}

int AudioSource::playingOneShots() const {
  AudioBackend* b = Backend();
  if (!b) return 0;
  return static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [b](const Shot& s) { return b->IsPlaying(s.voice); }));
}

void AudioSource::Refresh() {
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_) b->Update(main_, Settings(1, loop_));
  // Each one-shot keeps its own scale, so a change of the source's volume preserves their relative
  // loudness.
  for (auto& s : shots_) b->Update(s.voice, Settings(s.volumeScale, false));
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  Refresh();
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  Refresh();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  Refresh();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// A friend of AudioSource: it passes pointers to the private fields to the registration below,
// which could not name them itself.
struct AudioSourceFields {
  static constexpr auto Volume() { return &AudioSource::volume_; }
  static constexpr auto Pitch() { return &AudioSource::pitch_; }
  static constexpr auto Mute() { return &AudioSource::mute_; }
  static constexpr auto Loop() { return &AudioSource::loop_; }
};

REGISTER_COMPONENT(AudioSource, Component) {
  type.Field("clip", &AudioSource::clip);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Field("volume", AudioSourceFields::Volume());
  type.Field("pitch", AudioSourceFields::Pitch());
  type.Field("mute", AudioSourceFields::Mute());
  type.Field("loop", AudioSourceFields::Loop());
  type.Method("Play", &AudioSource::Play);
  type.Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
