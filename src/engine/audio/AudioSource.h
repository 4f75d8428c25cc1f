#pragma once
// A sound source on an object. Play starts its clip and replaces what the source was
// playing; PlayOneShot adds overlapping one-shots. Volume, pitch and mute belong to the
// source and apply at once to everything it is playing (one-shots included). Sound runs on
// its own clock, untouched by the game's time scale; a disabled source falls silent.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool playOnAwake = true;  // plays `clip` each time the source is enabled

  void Play();
  void Stop();  // the clip and the one-shots
  void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1);
  // The clip started by Play is still sounding.
  bool isPlaying() const;
  // One-shots still sounding.
  int playingOneShots() const;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool l) { loop_ = l; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct AudioSourceFields;
  VoiceSettings Settings(float volumeScale, bool loop) const;
  void Refresh();
  AudioBackend* Backend() const;

  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  uint64_t main_ = 0;
  struct Shot {
    uint64_t voice;
    float volumeScale;
  };
  std::vector<Shot> shots_;
  size_t pruneAt_ = 16;
};

}  // namespace engine
