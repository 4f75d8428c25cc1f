#pragma once
// Sound through SDL_mixer: every voice is a mixer channel playing the clip decoded to the
// device's format. Pitch is done by resampling the clip (a pitch of 1.5 plays it 1.5 times
// as fast, and higher). A new pitch reaches a playing one-shot at once (it goes on from where
// it was); a looping voice takes it at its next start.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  // The mixer on the default device; without a usable device (no sound card, as under CI)
  // one line is logged and the answer is a back end that plays nothing.
  static std::unique_ptr<AudioBackend> Create();
  ~SdlMixerBackend() override;

  uint64_t Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(uint64_t voice) override;
  void Update(uint64_t voice, const VoiceSettings& settings) override;
  bool IsPlaying(uint64_t voice) const override;

  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Pitch is kept within this range; it is rounded to hundredths so resampled clips are shared.
  static constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;
  static constexpr int kMixChannels = 32;

  struct Pcm {
    std::vector<int16_t> samples;  // interleaved, `channels` per frame
  };
  // Linear resampling of interleaved 16-bit frames for playback at `pitch`.
  static std::vector<int16_t> Resample(const std::vector<int16_t>& in, int channels, float pitch);

 private:
  SdlMixerBackend() = default;
  bool Open(std::string& error);
  std::shared_ptr<Pcm> Decoded(const std::shared_ptr<AudioClip>& clip);
  std::shared_ptr<Pcm> AtPitch(const std::shared_ptr<AudioClip>& clip, int pitchCents);
  struct Voice;
  bool PlayFrom(Voice& v, size_t frame);
  void Release(Voice& v);
  void Sweep();
  Voice* Find(uint64_t id);
  const Voice* Find(uint64_t id) const;

  struct Voice {
    uint64_t id = 0;
    int channel = -1;
    std::weak_ptr<AudioClip> clip;
    std::shared_ptr<Pcm> pcm;  // what the channel plays from
    Mix_Chunk* chunk = nullptr;
    int pitchCents = 100;
    bool loop = false;
    size_t startFrame = 0;  // first frame of the chunk within pcm
    std::chrono::steady_clock::time_point started;
  };

  bool open_ = false;
  int frequency_ = 0;
  int channels_ = 2;
  uint64_t nextId_ = 1;
  std::vector<Voice> voices_;
  std::vector<uint64_t> channelOwner_;  // voice id per mixer channel
  struct Cached {
    std::weak_ptr<AudioClip> clip;
    std::shared_ptr<Pcm> pcm;
  };
  std::map<std::pair<const AudioClip*, int>, Cached> pcm_;  // (clip, pitch in hundredths)
};

}  // namespace engine
