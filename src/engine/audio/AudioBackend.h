#pragma once
// Where sound goes: the window host plays it (SDL_mixer), headless runs record it.
// A voice is one clip playing once or in a loop; the sources drive their voices by id.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceSettings {
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; 0 when it could not start.
  virtual uint64_t Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(uint64_t voice) = 0;
  // New volume, pitch and mute of a playing voice.
  virtual void Update(uint64_t voice, const VoiceSettings& settings) = 0;
  virtual bool IsPlaying(uint64_t voice) const = 0;
};

// Plays nothing and keeps a record of every voice that tests read. Times are the world's
// unscaled clock: sound does not follow the game's time scale. A voice of a clip with a
// known length ends after that length (at its pitch); one of unknown length, or a loop,
// plays until it is stopped. The record keeps every voice still playing and the last few
// thousand that have ended.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Voice {
    uint64_t id = 0;
    std::string address;  // the clip's address
    std::string clip;     // the clip's name
    float length = 0;
    VoiceSettings settings;  // as last set
    double startTime = 0;
    bool stopped = false;
    double stopTime = 0;
  };

  uint64_t Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(uint64_t voice) override;
  void Update(uint64_t voice, const VoiceSettings& settings) override;
  bool IsPlaying(uint64_t voice) const override;

  // Every voice started, in order.
  const std::vector<Voice>& voices() const { return voices_; }
  std::vector<const Voice*> Playing() const;
  const Voice* Find(uint64_t voice) const;
  void Clear() {
    voices_.clear();
    index_.clear();
  }

 private:
  static constexpr size_t kKeep = 4096;
  Voice* Get(uint64_t voice);
  bool Sounding(const Voice& v) const;
  void Reindex();
  std::vector<Voice> voices_;
  std::unordered_map<uint64_t, size_t> index_;  // voice id -> place in voices_
  uint64_t nextId_ = 1;
};

}  // namespace engine
