/*
 * Tests MusicAndSoundManager against a recording audio backend, whose list of voices and their
 * settings show what would be heard. The switches for music and sound are two fields of the
 * fixture, read by the manager through CoreHooks, so a test flips a field and steps a frame to see
 * the effect. Clips come through AAManager: a new one starts after a step, a cached one inside the
 * call.
 */
#include <gtest/gtest.h>

#include "support/core/FakePlatform.h"
#include "core/AAManager.h"
#include "core/CoreHooks.h"
#include "core/MusicAndSoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/SceneManager.h"
#include "support/Harness.h"

namespace {

class Sound : public ::testing::Test {
 protected:
  Sound() : h(Options()) {
    AAManager::ResetInstance();
    // Installed before the scene loads, so that the scene's manager finds both answers from its
    // first frame on.
    CoreHooks::IsMuisc.Install([this] { return music; });
    CoreHooks::IsSound.Install([this] { return sound; });
    engine::SceneManager::LoadSceneNow("Scenes/Sound.scene");
    h.Step();
  }
  ~Sound() override {
    // The hooks capture this fixture and must go before it does; left in place, the next query
    // would read the fields of a dead object.
    CoreHooks::IsMuisc.Reset();
    CoreHooks::IsSound.Reset();
    AAManager::ResetInstance();
  }
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.assetsDir = testing_support::FixturePath("platform");
    return o;
  }
  engine::RecordingAudioBackend& rec() { return *engine::AudioSystem::Current().recorder(); }
  // Voices carry the clip name without its extension, so "win" finds win.wav. The tests fetch the
  // list anew after a step instead of holding on to these pointers.
  std::vector<const engine::RecordingAudioBackend::Voice*> Playing(const std::string& clip) {
    std::vector<const engine::RecordingAudioBackend::Voice*> out;
    for (auto* v : rec().Playing())
      if (v->clip == clip) out.push_back(v);
    return out;
  }
  MusicAndSoundManager& mgr() { return *MusicAndSoundManager::Instance(); }
  // Cache keys are full addresses including the extension; the folder has to be spelt exactly as
  // in the key, or the count would be 0 whatever was loaded.
  bool Cached(const std::string& file) {
    return AAManager::Instance()._handelCacheDic.count("AddressResources/SoundMuisc/" + file) > 0;
  }

  bool music = true, sound = true;
  FakePlatformScope platform;
  testing_support::Harness h;
};

TEST_F(Sound, MusicPlaysTheClipWhenItArrives) {
  ASSERT_NE(MusicAndSoundManager::Instance(), nullptr);
  mgr().PlayMusic("win.wav");
  EXPECT_TRUE(Playing("win").empty());
  h.Step();
  ASSERT_EQ(Playing("win").size(), 1u);
  EXPECT_TRUE(Playing("win")[0]->settings.loop);
  mgr().PlayMusic("upgrade.wav");
  h.Step();
  EXPECT_TRUE(Playing("win").empty());  // the clip before stops
  EXPECT_EQ(Playing("upgrade").size(), 1u);
  mgr().StopMusic();
  EXPECT_TRUE(Playing("upgrade").empty());
}

// The switch is read when PlayMusic is called. A request made while it is off is dropped, not
// saved for later, and doesn't warm the cache either.
TEST_F(Sound, MusicSwitchedOffLoadsNothing) {
  music = false;
  mgr().PlayMusic("upgrade.wav");
  h.Step(1.0f / 60, 3);
  EXPECT_FALSE(Cached("upgrade.wav"));
  EXPECT_TRUE(rec().voices().empty());
  music = true;
  h.Step(1.0f / 60, 3);
  EXPECT_TRUE(rec().voices().empty());  // nothing until the next PlayMusic
  mgr().PlayMusic("upgrade.wav");
  h.Step();
  EXPECT_EQ(Playing("upgrade").size(), 1u);
}

// The clip must be one that the scene doesn't preload. With coin.wav the cache check would fail
// whatever PlaySound did.
TEST_F(Sound, SoundSwitchedOffLoadsAndPlaysNothing) {
  sound = false;
  mgr().PlaySound("upgrade.wav", 1);
  h.Step(1.0f / 60, 3);
  EXPECT_FALSE(Cached("upgrade.wav"));
  EXPECT_TRUE(rec().voices().empty());
}

// Both voices sound at once but share one pitch, so the second call's 1.2 also reaches the voice
// started at 0.8.
TEST_F(Sound, TwoCachedSoundsInOneFrameOverlapAtTheLaterPitch) {
  // The preload list of the scene warmed the cache.
  h.Step();
  ASSERT_TRUE(Cached("coin.wav"));
  mgr().PlaySound("coin.wav", 0.8f);
  mgr().PlaySound("coin.wav", 1.2f);
  auto voices = Playing("coin");  // answered inside the calls
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0]->settings.pitch, 1.2f);
  EXPECT_FLOAT_EQ(voices[1]->settings.pitch, 1.2f);
  EXPECT_FALSE(voices[0]->settings.loop);
}

// Switching off mutes and doesn't stop: the voices stay in the list and are heard again without a
// new request. The two switches act separately, and a flip takes effect on the next frame, hence
// the step after each.
TEST_F(Sound, SwitchingOffMutesWhatIsPlaying) {
  mgr().PlayMusic("win.wav");
  h.Step();
  mgr().PlaySound("upgrade.wav", 1);
  h.Step();
  ASSERT_EQ(Playing("win").size(), 1u);
  ASSERT_EQ(Playing("upgrade").size(), 1u);
  music = false;
  h.Step();
  EXPECT_TRUE(Playing("win")[0]->settings.mute);
  EXPECT_FALSE(Playing("upgrade")[0]->settings.mute);
  sound = false;
  h.Step();
  EXPECT_TRUE(Playing("upgrade")[0]->settings.mute);
  music = true;
  sound = true;
  h.Step();
  EXPECT_FALSE(Playing("win")[0]->settings.mute);
  EXPECT_FALSE(Playing("upgrade")[0]->settings.mute);
}

TEST_F(Sound, MissingClipPlaysNothing) {
  mgr().PlayMusic("nothing.mp3");
  mgr().PlaySound("nothing.wav", 1);
  h.Step(1.0f / 60, 3);
  EXPECT_TRUE(rec().voices().empty());
}

// The manager outlives the scene load, and the copy that comes with the reloaded scene must go, or
// two managers would answer. Asking for the music again must leave one voice, not two.
TEST_F(Sound, ReloadedSceneKeepsOneManagerAndPlaysAgain) {
  MusicAndSoundManager* first = MusicAndSoundManager::Instance();
  mgr().PlayMusic("win.wav");
  h.Step();
  engine::SceneManager::LoadSceneNow("Scenes/Sound.scene");
  mgr().PlayMusic("win.wav");  // the main screen starts its music again
  h.Step(1.0f / 60, 2);
  EXPECT_EQ(MusicAndSoundManager::Instance(), first);
  int managers = 0;
  // Adds 1 for each root object of that name, so a surviving second copy would give 2.
  for (auto& r : h.world().roots()) managers += r->name() == "MusicAndSound";
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(Playing("win").size(), 1u);
}

}  // namespace
