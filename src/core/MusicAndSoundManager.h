#pragma once
// Background music and sound effects, obeying the player's music and sound switches. Lives on
// the scene object "MusicAndSound"; the first instance found is kept across scene loads and
// a copy in a reloaded scene removes itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class MusicAndSoundManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> MusicSource;
  engine::Ref<engine::AudioSource> SoundSource;
  static engine::Ref<MusicAndSoundManager> _instance;

  // The cached live instance, else the component of the object "MusicAndSound" (null when
  // there is none).
  static MusicAndSoundManager* Instance();

  void Start() override;
  void Update() override;

  // Loads the clip "SoundMuisc/" + name and plays it as the music, while music is on.
  void PlayMusic(const std::string& name);
  void StopMusic();
  // One overlapping shot of "SoundMuisc/" + name at that pitch, while sound is on.
  void PlaySound(const std::string& name, float pitch = 1);
  // Mute or unmute the sources after the switches.
  void ResetMuisc();
  void ResetSound();
  // Warms the asset cache: later requests for the clip answer at once.
  static void PreLoadAudio(const std::string& name);

 private:
  // The switches as last seen; a change mutes or unmutes what is playing.
  std::optional<bool> musicOn_, soundOn_;
};

// Preloads a list of sounds when its object starts.
class PreLoadManager : public engine::Component {
 public:
  std::vector<std::string> PreLoadAudio;
  std::vector<std::string> PreLoadUIPanel;  // scene data; not used

  void Start() override;
};
