/*
 * Plays voices on SDL_mixer channels from 16-bit PCM that it decodes and resamples itself. Start
 * sweeps finished voices, gets the PCM for the clip and pitch from a cache, and lets PlayFrom put
 * it on a channel. A voice borrows its channel: channelOwner_ records which id used it last, and a
 * voice whose id no longer matches has lost it. Mixer chunks point into the PCM buffers, so a
 * buffer has to outlive the playback that reads it.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {
int CentsOf(float pitch) {
  // NaN passes through std::clamp unchanged and has no meaningful integer value, so it is replaced
  // first.
  if (!(pitch == pitch)) pitch = 1;  // NaN
  pitch = std::clamp(pitch, SdlMixerBackend::kMinPitch, SdlMixerBackend::kMaxPitch);
  // Hundredths serve as the cache key: 1.234 becomes 123, and a pitch of 9 is clamped to 400.
  return static_cast<int>(std::lround(pitch * 100));
}
int VolumeOf(const VoiceSettings& s) {
  return s.mute ? 0 : static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<AudioBackend> SdlMixerBackend::Create() {
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  std::string error;
  if (b->Open(error)) return b;
  // Open has already undone its own steps on failure, and the destructor does nothing while open_
  // is false.
  b.reset();
  Log::Warning("No audio device, the game runs silent: " + error);
  return std::make_unique<RecordingAudioBackend>();
}

bool SdlMixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // Our resampling works on 16-bit samples; the device may pick its rate and channels.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  // The device may have chosen another rate or channel count than requested. Later frame
  // arithmetic must use these actual values.
  Mix_QuerySpec(&frequency_, &format, &channels_);
  Mix_AllocateChannels(kMixChannels);
  channelOwner_.assign(kMixChannels, 0);
  open_ = true;
  Log::Debug(fmt::format("Audio: {} Hz, {} channels", frequency_, channels_));
  return true;
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!open_) return;
  // Playback stops before the voices and their buffers go, and the device closes after both. The
  // subsystem shutdown then mirrors the order in Open.
  Mix_HaltChannel(-1);
  for (auto& v : voices_) Release(v);
  voices_.clear();
  pcm_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Output frame i reads the input at i * pitch and blends the two frames around it. At pitch 1.5,
// 100 frames become 66, and output frame 1 lies at 1.5, halfway between input frames 1 and 2.
std::vector<int16_t> SdlMixerBackend::Resample(const std::vector<int16_t>& in, int channels, float pitch) {
  if (channels <= 0 || pitch <= 0) return in;
  size_t frames = in.size() / channels;
  if (frames == 0 || pitch == 1.0f) return in;
  size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / pitch));
  std::vector<int16_t> out(outFrames * channels);
  for (size_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * pitch;
    size_t a = std::min(static_cast<size_t>(pos), frames - 1);
    // At the end there is no next frame, so the last one is blended with itself instead of reading
    // past the buffer.
    size_t b = std::min(a + 1, frames - 1);
    double t = pos - static_cast<double>(a);
    for (int c = 0; c < channels; ++c) {
      double s = in[a * channels + c] * (1 - t) + in[b * channels + c] * t;
      out[i * channels + c] = static_cast<int16_t>(std::clamp(std::lround(s), -32768L, 32767L));
    }
  }
  return out;
}

// Returns the clip at its original speed, cached under pitch 100, or null when it cannot be
// decoded.
std::shared_ptr<SdlMixerBackend::Pcm> SdlMixerBackend::Decoded(const std::shared_ptr<AudioClip>& clip) {
  auto key = std::make_pair(static_cast<const AudioClip*>(clip.get()), 100);
  auto it = pcm_.find(key);
  // The key is a raw address, which a new clip can reuse after an old one is gone. Comparing the
  // weak pointer tells the two apart.
  if (it != pcm_.end() && it->second.clip.lock() == clip) return it->second.pcm;
  SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
  // The 1 makes the mixer close rw itself, also on failure.
  Mix_Chunk* loaded = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!loaded) {
    Log::Warning(fmt::format("Sound cannot be decoded: {} ({})", clip->address, Mix_GetError()));
    // The failure is cached as a null entry, so a broken clip is decoded and reported once, not at
    // every start.
    pcm_[key] = {clip, nullptr};
    return nullptr;
  }
  auto pcm = std::make_shared<Pcm>();
  // Open does not let the device change the sample format, so the decoded bytes are 16-bit samples
  // and alen / 2 is their count.
  pcm->samples.resize(loaded->alen / sizeof(int16_t));
  std::memcpy(pcm->samples.data(), loaded->abuf, pcm->samples.size() * sizeof(int16_t));
  Mix_FreeChunk(loaded);
  pcm_[key] = {clip, pcm};
  return pcm;
}

std::shared_ptr<SdlMixerBackend::Pcm> SdlMixerBackend::AtPitch(const std::shared_ptr<AudioClip>& clip, int cents) {
  auto base = Decoded(clip);
  if (!base || cents == 100) return base;
  auto key = std::make_pair(static_cast<const AudioClip*>(clip.get()), cents);
  auto it = pcm_.find(key);
  if (it != pcm_.end() && it->second.clip.lock() == clip) return it->second.pcm;
  auto pcm = std::make_shared<Pcm>();
  pcm->samples = Resample(base->samples, channels_, cents / 100.0f);
  pcm_[key] = {clip, pcm};
  return pcm;
}

void SdlMixerBackend::Release(Voice& v) {
  // Halts only a channel this voice still owns; otherwise it would cut off a newer voice that has
  // taken the channel over.
  if (v.channel >= 0 && channelOwner_[v.channel] == v.id) {
    Mix_HaltChannel(v.channel);
    channelOwner_[v.channel] = 0;
  }
  if (v.chunk) Mix_FreeChunk(v.chunk);  // made over our buffer: frees the header only
  v.chunk = nullptr;
  v.channel = -1;
  // Dropped last, because the channel and the chunk used this buffer until now.
  v.pcm.reset();
}

void SdlMixerBackend::Sweep() {
  for (auto& v : voices_)
    if (v.channel >= 0 && (channelOwner_[v.channel] != v.id || !Mix_Playing(v.channel))) Release(v);
  // Also removes voices ended by Stop, which only releases them. They go before the cache is
  // checked, so their hold on the PCM no longer counts there.
  std::erase_if(voices_, [](const Voice& v) { return v.channel < 0; });
  // Decoded sound of clips that are gone, unless a voice still plays from it.
  std::erase_if(pcm_, [](auto& e) { return e.second.clip.expired() && (!e.second.pcm || e.second.pcm.use_count() == 1); });
}

// Starts v's PCM at the given frame, on its present channel or, when that is -1, on the first free
// one. False when the frame lies past the end or no channel can be had.
bool SdlMixerBackend::PlayFrom(Voice& v, size_t frame) {
  size_t frames = v.pcm->samples.size() / channels_;
  if (frame >= frames) return false;
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(v.pcm->samples.data() + frame * channels_),
                                       static_cast<Uint32>((frames - frame) * channels_ * sizeof(int16_t)));
  if (!chunk) return false;
  int ch = Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0);
  if (ch < 0) {
    Mix_FreeChunk(chunk);
    return false;
  }
  // The old chunk is freed only now, after the channel has switched to the new one.
  if (v.chunk) Mix_FreeChunk(v.chunk);
  v.chunk = chunk;
  v.channel = ch;
  v.startFrame = frame;
  v.started = std::chrono::steady_clock::now();
  // Takes the channel over from any finished voice that had it, which makes that voice's ownership
  // checks fail.
  channelOwner_[ch] = v.id;
  return true;
}

uint64_t SdlMixerBackend::Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  if (!open_ || !clip) return 0;
  Sweep();
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.pitchCents = CentsOf(settings.pitch);
  v.loop = settings.loop;
  v.pcm = AtPitch(clip, v.pitchCents);
  if (!v.pcm || v.pcm->samples.empty()) return 0;
  if (!PlayFrom(v, 0)) {
    Log::Debug("No free sound channel for " + clip->address);
    if (v.chunk) Mix_FreeChunk(v.chunk);
    return 0;
  }
  // Volume belongs to the channel, which is known only once PlayFrom has chosen it.
  Mix_Volume(v.channel, VolumeOf(settings));
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

SdlMixerBackend::Voice* SdlMixerBackend::Find(uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const SdlMixerBackend::Voice* SdlMixerBackend::Find(uint64_t id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void SdlMixerBackend::Stop(uint64_t id) {
  if (Voice* v = Find(id)) Release(*v);
}

void SdlMixerBackend::Update(uint64_t id, const VoiceSettings& settings) {
  Voice* v = Find(id);
  // An ended or displaced voice is left alone, since changing its channel could alter another
  // sound.
  if (!v || v->channel < 0 || channelOwner_[v->channel] != v->id || !Mix_Playing(v->channel)) return;
  Mix_Volume(v->channel, VolumeOf(settings));
  int cents = CentsOf(settings.pitch);
  if (cents == v->pitchCents || v->loop) return;
  auto clip = v->clip.lock();
  if (!clip) return;
  // Where the one-shot is now, in frames of the clip at its original speed.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - v->started).count();
  // Device frames played times the old pitch give clip frames: 1 second at 44100 Hz and pitch 1.5
  // is 66150. At a new pitch of 0.5 playback resumes at frame 132300 of the new buffer.
  double source = (static_cast<double>(v->startFrame) + seconds * frequency_) * (v->pitchCents / 100.0);
  auto pcm = AtPitch(clip, cents);
  if (!pcm) return;
  v->pcm = pcm;
  v->pitchCents = cents;
  size_t frame = static_cast<size_t>(source / (cents / 100.0));
  // Fails when the position is already past the end of the resampled clip, in which case the voice
  // simply ends.
  if (!PlayFrom(*v, frame)) Release(*v);
  else Mix_Volume(v->channel, VolumeOf(settings));
}

bool SdlMixerBackend::IsPlaying(uint64_t id) const {
  const Voice* v = Find(id);
  return v && v->channel >= 0 && channelOwner_[v->channel] == v->id && Mix_Playing(v->channel);
}

}  // namespace engine
