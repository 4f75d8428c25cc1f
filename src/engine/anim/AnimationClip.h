#pragma once
// Clip data of the frame animations, a JSON file per clip at its address ("*.anim.json"):
//
//   {
//     "name": "FadeIn",                 (optional; the file name without ".anim.json")
//     "duration": 0.5,                  (seconds)
//     "frameRate": 60,                  (poses are sampled at whole frames of this rate)
//     "wrapMode": "Once",               ("Once", "Loop", "PingPong", "ClampForever")
//     "tracks": [ {"path": "Panel", "property": "CanvasGroup.alpha",
//                  "keys": [[0, 0], [0.5, 1]], "constant": false} ],
//     "events": [ {"time": 0.5, "function": "RunFinish", "arg": "optional text"} ]
//   }
//
// A track's path names an object below the animated one ("" is the object itself); its
// property is one of the registered animated properties (AnimatedProperty.h). Keys are
// [time, value] pairs, interpolated linearly, or held until the next key when "constant".
// An event calls the method of that name bound on the animated object's components, with
// its text argument when it has one.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetStore.h"

namespace engine {

enum class WrapMode {
  Once,          // plays to the end, holds the last pose and stops
  Loop,          // starts over at the end
  PingPong,      // runs forwards and backwards in turn
  ClampForever,  // holds the last pose and keeps counting as playing
};

struct ClipTrack {
  std::string path;
  std::string property;
  std::vector<std::pair<float, float>> keys;  // by time
  bool constant = false;
  float Evaluate(float time) const;
};

struct ClipEvent {
  float time = 0;
  std::string function;
  bool hasArg = false;
  std::string arg;
};

class AnimationClip : public Asset {
 public:
  std::string name;
  float duration = 0;
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // by time

  // The time a pose is taken at: `time` down to a whole frame of `frameRate`.
  float SampleTime(float time) const;

  // Reads clip data; false (with the reason) when the document is not a clip.
  static bool Parse(const nlohmann::json& doc, AnimationClip& out, std::string& error);
};

// The loader of clip data (".anim.json"); part of the engine's registration.
void RegisterAnimationClipLoader();

}  // namespace engine
