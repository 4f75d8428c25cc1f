#include "engine/audio/AudioSystem.h"

#include "engine/scene/World.h"

namespace engine {
namespace {
AudioSystem::Factory& TheFactory() {
  static AudioSystem::Factory f;
  return f;
}
}  // namespace

void AudioSystem::SetBackendFactory(Factory factory) { TheFactory() = std::move(factory); }

AudioSystem::AudioSystem() {
  if (TheFactory()) backend_ = TheFactory()();
  if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
}

AudioSystem& AudioSystem::Current() { return World::Current().Service<AudioSystem>(); }

}  // namespace engine
