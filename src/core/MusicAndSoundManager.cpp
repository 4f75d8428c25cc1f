/*
 * Plays music and effects through two separate audio sources: a new track replaces the music
 * source's clip, while effects are fired as one-shots on the other. Clips are requested from
 * PlatformMgr, and the sound starts in the load's callback, not in the call that asked for it.
 * Update compares the two switches with their last seen values each frame and passes a change on
 * as mute or unmute.
 */
#include "core/MusicAndSoundManager.h"

#include "core/CoreHooks.h"
#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"

namespace {
const std::string kSoundFolder = "SoundMuisc/";
bool MusicOn() { return CoreHooks::IsMuisc(); }
bool SoundOn() { return CoreHooks::IsSound(); }
}  // namespace

engine::Ref<MusicAndSoundManager> MusicAndSoundManager::_instance;

REGISTER_COMPONENT(MusicAndSoundManager, engine::Component) {
  type.Field("MusicSource", &MusicAndSoundManager::MusicSource);
  type.Field("SoundSource", &MusicAndSoundManager::SoundSource);
}

REGISTER_COMPONENT(PreLoadManager, engine::Component) {
  type.Field("PreLoadAudio", &PreLoadManager::PreLoadAudio);
  type.Field("PreLoadUIPanel", &PreLoadManager::PreLoadUIPanel);
}

MusicAndSoundManager* MusicAndSoundManager::Instance() {
  // The cached reference can outlive its object, so a dead one leads to a new scene search. While
  // no such object exists, every call searches again.
  if (!_instance.IsLive()) {
    engine::GameObject* obj = engine::GameObject::Find("MusicAndSound");
    _instance = obj ? obj->GetComponent<MusicAndSoundManager>() : nullptr;
  }
  return _instance.get();
}

void MusicAndSoundManager::Start() {
  // The cache is filled by Instance(), not here; while it is empty, this object stays.
  if (_instance.IsLive() && _instance.get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MusicAndSoundManager::Update() {
  // The settings raise no event for the sound switch: the sources follow the switches here,
  // so switching off mutes what is playing.
  bool music = MusicOn(), sound = SoundOn();
  // musicOn_ starts empty, and an empty optional differs from both true and false, so the first
  // frame applies the mute state even if nothing changed.
  if (musicOn_ != music) {
    musicOn_ = music;
    ResetMuisc();
  }
  if (soundOn_ != sound) {
    soundOn_ = sound;
    ResetSound();
  }
}

void MusicAndSoundManager::PlayMusic(const std::string& name) {
  if (!MusicOn()) return;
  // The load may answer after this object is gone; the Ref lets the callback notice. The switch is
  // tested only at the request: a track that arrives after switching off still starts, but on a
  // source Update has muted.
  engine::Ref<MusicAndSoundManager> self(this);
  PlatformMgr::Instance().LoadAudioClip(kSoundFolder + name, [self](std::shared_ptr<engine::AudioClip> clip) {
    if (!self || !self->MusicSource) return;
    self->MusicSource->clip = clip;
    self->MusicSource->Play();
  });
}

void MusicAndSoundManager::StopMusic() {
  if (MusicSource) MusicSource->Stop();
}

void MusicAndSoundManager::PlaySound(const std::string& name, float pitch) {
  if (!SoundOn()) return;
  engine::Ref<MusicAndSoundManager> self(this);
  PlatformMgr::Instance().LoadAudioClip(kSoundFolder + name, [self, pitch](std::shared_ptr<engine::AudioClip> clip) {
    if (!self || !self->SoundSource) return;
    // The source is shared by all effects, so each shot sets its own pitch instead of inheriting
    // the previous one.
    self->SoundSource->SetPitch(pitch);
    self->SoundSource->PlayOneShot(clip);
  });
}

void MusicAndSoundManager::ResetMuisc() {
  if (MusicSource) MusicSource->SetMute(!MusicOn());
}

void MusicAndSoundManager::ResetSound() {
  if (SoundSource) SoundSource->SetMute(!SoundOn());
}

void MusicAndSoundManager::PreLoadAudio(const std::string& name) {
  PlatformMgr::Instance().LoadAudioClip(kSoundFolder + name, [](std::shared_ptr<engine::AudioClip>) {});
}

void PreLoadManager::Start() {
  // The call is static, so preloading needs no manager in the scene and ignores the switches.
  for (const auto& name : PreLoadAudio) MusicAndSoundManager::PreLoadAudio(name);
}
