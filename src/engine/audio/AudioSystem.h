#pragma once
// The audio of one run: the back end every source plays through. Headless runs use the
// recording back end; the window host hands its player over with UseBackend before the run
// boots.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/CurrentInstance.h"

namespace engine {

class AudioSystem : public CurrentInstance<AudioSystem> {
 public:
  AudioSystem();
  // Plays through `backend` from now on; null returns to a recording back end.
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording back end, or null when another one plays.
  RecordingAudioBackend* recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
