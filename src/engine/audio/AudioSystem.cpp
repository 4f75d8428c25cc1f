/*
 * Keeps the run's back end non-null: a recording one is used until, or whenever, no other is
 * given.
 */
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

}  // namespace engine
