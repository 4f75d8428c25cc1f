#pragma once
// The audio of one world: the back end every source plays through. Headless runs use the
// recording back end; the window host installs its player with SetBackendFactory before
// the world starts.
#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
 public:
  using Factory = std::function<std::unique_ptr<AudioBackend>()>;
  static void SetBackendFactory(Factory factory);

  AudioSystem();
  static AudioSystem& Current();
  AudioBackend& backend() { return *backend_; }
  // The recording back end, or null when another one plays.
  RecordingAudioBackend* recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
