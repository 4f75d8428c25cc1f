/*
 * Plays generated tones through the SDL mixer backend and checks when voices start, end, loop and
 * change pitch. Most tests use SDL's dummy driver, so voices end by real time and the tests poll
 * for that with WaitReal instead of stepping frames. The driver is chosen by an environment
 * variable, which has to be set before the backend is created. One test asks for a driver that
 * does not exist to reach the silent fallback, and the resampling test works on plain numbers
 * without a device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/platform/Log.h"
#include "support/Harness.h"

using namespace engine;

namespace {
// A mono 16-bit WAV of a tone.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
  // Each mono frame takes two bytes. For 0.1 s at 22050 Hz that is 2205 frames and 4410 bytes of
  // data, and the RIFF size is 36 more, 4446.
  int frames = static_cast<int>(seconds * rate);
  std::string b;
  // WAV numbers are little-endian. Shifting out the low byte first gives that order on any host.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
  b += "RIFF";
  u32(36 + frames * 2);
  b += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  b += "data";
  u32(frames * 2);
  // The cast goes through int16_t because converting a negative floating-point value straight to
  // an unsigned type is undefined. The peak of 8000 stays well inside the 16-bit range.
  for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
  auto clip = std::make_shared<AudioClip>();
  clip->address = "Sound/tone.wav";
  clip->name = "tone";
  clip->bytes = b;
  std::string err;
  AudioClip::ReadWav(b, *clip, err);
  return clip;
}

// SDL's dummy driver consumes sound in real time without any hardware.
class DummyAudio : public ::testing::Test {
 protected:
  // The variable belongs to the whole process, so TearDown removes it again to keep the choice of
  // driver out of later tests.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

// Returns as soon as the condition holds, so a generous limit costs time only on failure. The last
// check after the deadline catches a change that came during the final sleep.
bool WaitReal(const std::function<bool()>& cond, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return cond();
}
}  // namespace

TEST(SdlMixer, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no_such_device", 1);
  // Has to exist before Create, which is where the message is logged.
  LogCapture log;
  auto backend = SdlMixerBackend::Create();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(backend);
  EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(backend.get()), nullptr);
  EXPECT_EQ(log.Count("No audio device"), 1u);
  // Sources keep working against it.
  uint64_t v = backend->Start(Tone(0.1f), {});
  EXPECT_NE(v, 0u);
}

TEST_F(DummyAudio, PlaysStopsAndEndsVoices) {
  auto backend = SdlMixerBackend::Create();
  auto* mixer = dynamic_cast<SdlMixerBackend*>(backend.get());
  ASSERT_NE(mixer, nullptr) << "the dummy audio driver did not open";
  auto clip = Tone(0.15f);
  uint64_t once = mixer->Start(clip, {});
  uint64_t loop = mixer->Start(clip, {.loop = true});
  ASSERT_NE(once, 0u);
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(mixer->IsPlaying(once));
  EXPECT_TRUE(WaitReal([&] { return !mixer->IsPlaying(once); }, 3.0));
  EXPECT_TRUE(mixer->IsPlaying(loop));  // a loop goes on until stopped
  mixer->Update(loop, {.volume = 0.2f, .mute = true, .loop = true});
  EXPECT_TRUE(mixer->IsPlaying(loop));
  mixer->Stop(loop);
  EXPECT_FALSE(mixer->IsPlaying(loop));
  // An id that was not handed out counts as not playing and does no harm.
  EXPECT_FALSE(mixer->IsPlaying(12345));
  // A file that is not a sound plays nothing and is reported.
  auto junk = std::make_shared<AudioClip>();
  junk->address = "Sound/junk.wav";
  junk->bytes = "RIFF....not really";
  LogCapture log;
  // Zero means that no voice was started, which is why the ids above are checked against it.
  EXPECT_EQ(mixer->Start(junk, {}), 0u);
  EXPECT_TRUE(log.Contains("Sound cannot be decoded", LogLevel::Warning));
}

TEST_F(DummyAudio, HigherPitchEndsSoonerAndAPitchChangeReachesAPlayingOneShot) {
  auto backend = SdlMixerBackend::Create();
  auto* mixer = dynamic_cast<SdlMixerBackend*>(backend.get());
  ASSERT_NE(mixer, nullptr);
  auto clip = Tone(0.6f);
  // Started together: the one at three times the speed ends while the others still play.
  uint64_t fast = mixer->Start(clip, {.pitch = 3.0f});
  uint64_t raised = mixer->Start(clip, {});
  uint64_t normal = mixer->Start(clip, {});
  // At triple speed the 0.6 s tone lasts about 0.2 s. By then the raised voice has about 0.4 s
  // left, which takes 0.1 s at four times the speed, so it ends near 0.3 s while the normal one
  // lasts 0.6 s.
  ASSERT_TRUE(WaitReal([&] { return !mixer->IsPlaying(fast); }, 5.0));
  ASSERT_TRUE(mixer->IsPlaying(raised));
  ASSERT_TRUE(mixer->IsPlaying(normal));
  // Raised to four times while playing, it goes on from where it was and ends first.
  mixer->Update(raised, {.pitch = 4.0f});
  EXPECT_TRUE(mixer->IsPlaying(raised));
  ASSERT_TRUE(WaitReal([&] { return !mixer->IsPlaying(raised); }, 5.0));
  EXPECT_TRUE(mixer->IsPlaying(normal));
  EXPECT_TRUE(WaitReal([&] { return !mixer->IsPlaying(normal); }, 5.0));
}

TEST_F(DummyAudio, SourcesPlayThroughTheMixerInAWorld) {
  {
    testing_support::Harness h;
    h.runtime().audio().UseBackend(SdlMixerBackend::Create());
    auto* g = GameObject::Create("MusicAndSound");
    auto* src = g->AddComponent<AudioSource>();
    h.Step();
    // No recorder means that the mixer backend is in use and not the recording one, so the checks
    // below are about real playback.
    ASSERT_EQ(AudioSystem::Current().recorder(), nullptr);
    src->clip = Tone(1.0f);
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(Tone(0.1f));
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->playingOneShots(), 1);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
  }
}

TEST(SdlMixer, ResampleStretchesAndShrinksByPitch) {
  std::vector<int16_t> in{0, 0, 100, 200, 200, 400, 300, 600};  // four stereo frames
  auto faster = SdlMixerBackend::Resample(in, 2, 2.0f);
  // Double speed keeps every second frame, here frames 0 and 2, with both channels of a frame
  // together.
  EXPECT_EQ(faster, (std::vector<int16_t>{0, 0, 200, 400}));
  auto slower = SdlMixerBackend::Resample(in, 2, 0.5f);
  // Half speed turns four stereo frames into eight, which is 16 samples. Indices 2 and 3 are the
  // left and right values of the second output frame.
  ASSERT_EQ(slower.size(), 16u);
  EXPECT_EQ(slower[2], 50);  // halfway between frames 0 and 1
  EXPECT_EQ(slower[3], 100);
  EXPECT_EQ(SdlMixerBackend::Resample(in, 2, 1.0f), in);
  EXPECT_TRUE(SdlMixerBackend::Resample({}, 2, 1.5f).empty());
}
