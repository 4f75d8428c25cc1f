/*
 * Checks sound playback through a recording backend, which notes each started voice with its
 * settings and times instead of being listened to. The fixture writes small WAV and MP3 files to a
 * temporary folder and adds it as an asset root; clips are then loaded by address and played
 * through AudioSource components. Time moves only when a test steps the harness, so start, end and
 * stop times can be compared exactly. One-shots and a source's own clip are followed separately,
 * though both end up in the same list of voices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;
using testing_support::TempDir;

namespace {
// An eighth of a second is exact in binary, so sums such as 0.75 and 5.0 carry no rounding error.
constexpr float kDt = 0.125f;

// Lowest byte first, as RIFF files require, whatever the byte order of the machine.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// 8-bit mono PCM at 8000 Hz, `seconds` long.
std::string Wav(double seconds) {
  // One byte per sample, so this is both the sample count and the size of the data: 0.5 s gives
  // 4000.
  uint32_t n = static_cast<uint32_t>(seconds * 8000);
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
  // the data header, plus the samples.
  Put32(s, 36 + n);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, 8000);
  // Bytes per second: 8000 samples x 1 channel x 1 byte, so equal to the sample rate here.
  Put32(s, 8000);
  Put16(s, 1);
  Put16(s, 8);
  s += "data";
  Put32(s, n);
  // Unsigned 8-bit samples rest at 0x80, so this is silence.
  s.append(n, '\x80');
  return s;
}

// Layer III frames at 128 kbit/s, 44.1 kHz: 16000 bytes are one second.
std::string Mp3(size_t bytes) {
  // One frame header followed by zeros, padded to the wanted size. The length comes from that
  // size: 32000 bytes are 2 s.
  std::string s = "\xff\xfb\x90\x44";
  s.resize(bytes, '\0');
  return s;
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("SoundMuisc/hit.wav", Wav(0.5));
    Write("SoundMuisc/upgrade.wav", Wav(1.0));
    Write("SoundMuisc/BGM.mp3", Mp3(32000));
    Write("SoundMuisc/bossBGM.mp3", Mp3(16000));
    // Starts like a WAV file but holds no usable chunks, for the failure case.
    Write("SoundMuisc/broken.wav", "RIFF....WAVEjunk");
    h.runtime().assets().AddRoot(dir.path());
  }
  void Write(const std::string& rel, const std::string& bytes) {
    auto p = dir.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::shared_ptr<AudioClip> Clip(const std::string& address) {
    return AssetStore::Current().LoadSync<AudioClip>(address);
  }
  RecordingAudioBackend& Rec() { return *AudioSystem::Current().recorder(); }
  AudioSource* Source(const std::string& name) {
    auto* g = GameObject::Create(name);
    return g->AddComponent<AudioSource>();
  }

  // Declared before the harness and so destroyed after it: the files outlive the runtime that has
  // them as an asset root.
  TempDir dir;
  Harness h;
};
}  // namespace

TEST_F(AudioFixture, ClipsLoadByAddressWithTheirLengths) {
  std::shared_ptr<AudioClip> got;
  AssetStore::Current().LoadAsync<AudioClip>("SoundMuisc/hit.wav", [&](std::shared_ptr<AudioClip> c) { got = c; });
  EXPECT_FALSE(got);  // answers in a later frame
  h.Step(kDt);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name, "hit");
  EXPECT_FLOAT_EQ(got->length, 0.5f);
  EXPECT_EQ(got->frequency, 8000);
  auto bgm = Clip("SoundMuisc/BGM.mp3");
  ASSERT_TRUE(bgm);
  EXPECT_FLOAT_EQ(bgm->length, 2.0f);
  EXPECT_EQ(bgm->frequency, 44100);

  bool answered = false;
  AssetStore::Current().LoadAsync<AudioClip>("SoundMuisc/broken.wav", [&](std::shared_ptr<AudioClip>) { answered = true; });
  h.Step(kDt, 2);
  // A clip that fails to load never calls back; the error line is the only sign, so a caller must
  // not wait for the answer.
  EXPECT_FALSE(answered);
  EXPECT_TRUE(h.log().Contains("Sound SoundMuisc/broken.wav: no format and data chunks", LogLevel::Error));
}

TEST_F(AudioFixture, TwoOneShotsInOneFrameOverlapAtTheLaterPitch) {
  AudioSource* sound = Source("Sound");
  h.Step(kDt);
  sound->SetPitch(0.8f);
  sound->PlayOneShot(Clip("SoundMuisc/hit.wav"));
  sound->SetPitch(1.1f);
  sound->PlayOneShot(Clip("SoundMuisc/upgrade.wav"));
  auto& v = Rec().voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].clip, "hit");
  EXPECT_EQ(v[1].clip, "upgrade");
  EXPECT_EQ(v[0].address, "SoundMuisc/hit.wav");
  for (auto& voice : v) {
    // Pitch belongs to the source, not to the single shot: the 1.1 set for the second one also
    // reaches the first, started at 0.8.
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.1f);
    EXPECT_DOUBLE_EQ(voice.startTime, 0.125);
    EXPECT_FALSE(voice.settings.mute);
  }
  EXPECT_EQ(sound->playingOneShots(), 2);
  EXPECT_FALSE(sound->isPlaying());  // one-shots are not the source's clip
}

TEST_F(AudioFixture, PitchAndMuteReachOnlyVoicesStillPlaying) {
  AudioSource* sound = Source("Sound");
  sound->PlayOneShot(Clip("SoundMuisc/hit.wav"));      // 0.5 s
  sound->PlayOneShot(Clip("SoundMuisc/upgrade.wav"));  // 1.0 s
  // Six steps of 0.125 s lie between the two lengths, 0.5 s and 1.0 s.
  h.Step(kDt, 6);                                      // 0.75 s: hit has ended
  EXPECT_EQ(sound->playingOneShots(), 1);
  sound->SetPitch(1.2f);
  sound->SetMute(true);
  auto& v = Rec().voices();
  // An ended voice keeps the settings it finished with.
  EXPECT_FLOAT_EQ(v[0].settings.pitch, 1.0f);
  EXPECT_FALSE(v[0].settings.mute);
  EXPECT_FLOAT_EQ(v[1].settings.pitch, 1.2f);
  EXPECT_TRUE(v[1].settings.mute);
  sound->PlayOneShot(Clip("SoundMuisc/hit.wav"));
  // A new one-shot takes over the source's current mute as it starts.
  EXPECT_TRUE(Rec().voices().back().settings.mute);
  sound->SetMute(false);
  EXPECT_FALSE(Rec().voices().back().settings.mute);
}

TEST_F(AudioFixture, MusicPlayReplacesStopsAndIgnoresTheTimeScale) {
  AudioSource* music = Source("Music");
  music->SetLoop(true);
  music->SetVolume(0.6f);
  music->clip = Clip("SoundMuisc/BGM.mp3");
  music->Play();
  Time::SetTimeScale(0);
  // Longer than the 2 s clip, so only looping can keep it going.
  h.Step(kDt, 40);  // 5 s: a looping clip goes on, whatever the time scale
  EXPECT_TRUE(music->isPlaying());
  // Changing the clip alone starts nothing; Play stops the old voice and begins the new one with
  // the source's loop and volume.
  music->clip = Clip("SoundMuisc/bossBGM.mp3");
  music->Play();
  auto& v = Rec().voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_TRUE(v[0].stopped);
  EXPECT_DOUBLE_EQ(v[0].stopTime, 5.0);
  EXPECT_EQ(v[1].clip, "bossBGM");
  EXPECT_TRUE(v[1].settings.loop);
  EXPECT_FLOAT_EQ(v[1].settings.volume, 0.6f);
  EXPECT_EQ(Rec().Playing().size(), 1u);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(Rec().Playing().empty());

  // Without looping the clip ends after its length on the unscaled clock.
  music->SetLoop(false);
  music->Play();
  // bossBGM lasts 1 s: seven steps reach 0.875 s, the eighth reaches the end. The time scale is
  // still 0 here.
  h.Step(kDt, 7);
  EXPECT_TRUE(music->isPlaying());
  h.Step(kDt);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioFixture, TemplateSourcePlaysOnEnableAndFallsSilentWhenDisabled) {
  // The first source leaves out playOnAwake and plays at once; the second turns it off and stays
  // silent until asked.
  nlohmann::json node = {
      {"name", "MusicAndSound"},
      {"components",
       {{{"type", "AudioSource"},
         {"fields", {{"clip", "SoundMuisc/BGM.mp3"}, {"loop", true}, {"volume", 0.5}, {"mute", true}}}},
        {{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"pitch", 1.0}}}}}}};
  std::vector<std::string> errors;
  InstantiateOptions opt;
  opt.errors = &errors;
  GameObject* g = Instantiate(node, nullptr, opt);
  EXPECT_TRUE(errors.empty());
  auto sources = g->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying());
  ASSERT_EQ(Rec().voices().size(), 1u);
  EXPECT_TRUE(Rec().voices()[0].settings.mute);
  EXPECT_FLOAT_EQ(Rec().voices()[0].settings.volume, 0.5f);
  sources[1]->PlayOneShot(Clip("SoundMuisc/upgrade.wav"));
  // Switching the object off silences both the playing clip and the other source's one-shot.
  g->SetActive(false);
  EXPECT_TRUE(Rec().Playing().empty());
}

TEST_F(AudioFixture, RecordStaysBoundedAndKeepsTheMusic) {
  AudioSource* music = Source("Music");
  music->SetLoop(true);
  music->clip = Clip("SoundMuisc/BGM.mp3");
  music->Play();
  AudioSource* sound = Source("Sound");
  auto hit = Clip("SoundMuisc/hit.wav");
  // No step is made in between, so none of the 6000 shots has ended. The record must still drop
  // down to 4096 voices, without losing the older looping music.
  for (int i = 0; i < 6000; ++i) sound->PlayOneShot(hit);
  EXPECT_LE(Rec().voices().size(), 4096u);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Rec().voices().back().clip, "hit");
}
