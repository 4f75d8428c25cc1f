/*
 * Start fills in the default name before the optional first play, so isStartPlay works with an
 * empty name. Play does nothing without a name or a sound manager.
 */
#include "ui/PlaySound.h"

#include "core/MusicAndSoundManager.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(PlaySound, engine::Component) {
  type.Field("SoundName", &PlaySound::SoundName);
  type.Field("isStartPlay", &PlaySound::isStartPlay);
  type.Method("Play", &PlaySound::Play);
}

void PlaySound::Start() {
  if (SoundName.empty()) SoundName = kDefaultSound;
  if (isStartPlay) Play();
}

void PlaySound::Play() {
  if (SoundName.empty()) return;
  if (MusicAndSoundManager* sound = MusicAndSoundManager::Instance()) sound->PlaySound(SoundName, 1);
}
