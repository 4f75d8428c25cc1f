#pragma once
// Skeleton data of the skeletal-animation stand-in, one JSON file per skeleton at its
// address ("*.skel.json"):
//
//   {
//     "skins": ["default", "jian_01"],
//     "defaultMix": 0.1,
//     "hideEndedOneShot": true,
//     "mixes": [ {"from": "skill1", "to": "skill2", "duration": 0} ],
//     "animations": {
//       "daiji":  {"duration": 1.0},
//       "skill1": {"duration": 0.333, "events": [ {"time": 0.2, "name": "fire"} ]}
//     }
//   }
//
// An event may carry "int", "float" and "string" values. "hideEndedOneShot" (false when left
// out) says that once a one-shot clip has ended the skeleton draws nothing (an effect that is
// over, waiting to be reused). The data is loaded once per
// address and shared, so mix times set on it apply to every skeleton made from it.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetStore.h"

namespace engine {

struct SkeletonEvent {
  std::string name;
  float time = 0;  // seconds into the clip
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEvent> events;  // by time
};

// Mix (cross-fade) times between clips.
class AnimationStateData {
 public:
  float defaultMix = 0;
  void SetMix(const std::string& from, const std::string& to, float duration);
  // The time set for the pair, else `defaultMix`.
  float GetMix(const std::string& from, const std::string& to) const;

 private:
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

class SkeletonData : public Asset {
 public:
  std::map<std::string, SkeletonClip> animations;
  std::vector<std::string> skins;  // "default" is always there
  AnimationStateData stateData;
  bool hideEndedOneShot = false;

  const SkeletonClip* FindAnimation(const std::string& name) const;
  bool HasSkin(const std::string& name) const;

  static bool Parse(const nlohmann::json& doc, SkeletonData& out, std::string& error);
};

// The loader of skeleton data (".skel.json"); part of the engine's registration.
void RegisterSkeletonDataLoader();

}  // namespace engine
