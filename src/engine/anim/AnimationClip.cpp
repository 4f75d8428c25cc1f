/*
 * Turns clip files into clip objects and answers which value a track has at a given time. The
 * loader reads the text, parses the JSON and hands the document to Parse, which fills a new clip
 * and sorts its keys and events by time. Evaluate depends on that order for its search. Bad JSON
 * or a bad clip is logged with its address and yields null.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"

namespace engine {

float ClipTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().first) return keys.front().second;
  if (time >= keys.back().first) return keys.back().second;
  // The two checks above leave a time strictly between the first and last key, so both neighbours
  // exist. With keys [0, 0] and [0.5, 1], time 0.25 finds 0.5 as next, f is 0.5 and the result
  // 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
  auto prev = next - 1;
  if (constant) return prev->second;
  float span = next->first - prev->first;
  if (span <= 0) return next->second;
  float f = (time - prev->first) / span;
  return prev->second + (next->second - prev->second) * f;
}

float AnimationClip::SampleTime(float time) const {
  // Without a frame rate the time comes back as it is, not even held at the duration; this also
  // keeps the division below from a zero.
  if (frameRate <= 0) return time;
  // A pose at the very end is the last key, however the frames fall.
  if (time >= duration) return duration;
  // The small addend keeps a time on a frame from dropping to the one before by rounding: a
  // product of 29.99999 still counts as frame 30. At rate 60, time 0.51 gives 30.6, so frame 30
  // and 0.5.
  return std::floor(time * frameRate + 1e-4f) / frameRate;
}

// Absent fields keep what `out` holds, and tracks and events are appended, so it needs a new clip.
// It stops at the first problem and may leave `out` half filled.
bool AnimationClip::Parse(const nlohmann::json& doc, AnimationClip& out, std::string& error) {
  if (!doc.is_object()) {
    error = "a clip is a JSON object";
    return false;
  }
  auto number = [&](const char* key, float& slot) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number()) {
      error = std::string("\"") + key + "\" is a number";
      return false;
    }
    slot = it->get<float>();
    return true;
  };
  if (!number("duration", out.duration) || !number("frameRate", out.frameRate)) return false;
  if (out.duration < 0) {
    error = "\"duration\" is negative";
    return false;
  }
  // A name that is not text is passed over, not refused; the loader then takes the name from the
  // file.
  if (auto it = doc.find("name"); it != doc.end() && it->is_string()) out.name = it->get<std::string>();
  if (auto it = doc.find("wrapMode"); it != doc.end()) {
    static const std::pair<const char*, WrapMode> kModes[] = {{"Once", WrapMode::Once},
                                                              {"Loop", WrapMode::Loop},
                                                              {"PingPong", WrapMode::PingPong},
                                                              {"ClampForever", WrapMode::ClampForever}};
    bool found = false;
    for (auto& [n, m] : kModes)
      if (it->is_string() && *it == n) {
        out.wrapMode = m;
        found = true;
      }
    // A value that is not text matches no mode either and ends in the same error.
    if (!found) {
      error = "unknown \"wrapMode\"";
      return false;
    }
  }
  if (auto it = doc.find("tracks"); it != doc.end()) {
    if (!it->is_array()) {
      error = "\"tracks\" is a list";
      return false;
    }
    for (auto& tj : *it) {
      ClipTrack t;
      if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string() || !tj.contains("keys") ||
          !tj["keys"].is_array()) {
        error = "a track needs \"property\" and \"keys\"";
        return false;
      }
      t.property = tj["property"].get<std::string>();
      if (tj.contains("path")) {
        if (!tj["path"].is_string()) {
          error = "a track's \"path\" is a text";
          return false;
        }
        t.path = tj["path"].get<std::string>();
      }
      t.constant = tj.value("constant", false);
      for (auto& k : tj["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
          error = "a key is [time, value]";
          return false;
        }
        t.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
      }
      // Stable, so keys of equal time keep their file order: [1, 0] then [1, 5] between other keys
      // makes a jump, and from time 1 on the value starts at 5.
      std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
      out.tracks.push_back(std::move(t));
    }
  }
  if (auto it = doc.find("events"); it != doc.end()) {
    if (!it->is_array()) {
      error = "\"events\" is a list";
      return false;
    }
    for (auto& ej : *it) {
      if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() || !ej.contains("function") ||
          !ej["function"].is_string()) {
        error = "an event needs \"time\" and \"function\"";
        return false;
      }
      ClipEvent e;
      e.time = ej["time"].get<float>();
      e.function = ej["function"].get<std::string>();
      if (ej.contains("arg")) {
        if (!ej["arg"].is_string()) {
          error = "an event's \"arg\" is a text";
          return false;
        }
        e.hasArg = true;
        e.arg = ej["arg"].get<std::string>();
      }
      out.events.push_back(std::move(e));
    }
    std::stable_sort(out.events.begin(), out.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  return true;
}

void RegisterAnimationClipLoader() {
  AssetStore::RegisterDefaultLoader(
      ".anim.json", [](const std::filesystem::path& file, const std::string& address) -> std::shared_ptr<Asset> {
        auto text = ReadFile(file, FileKind::Asset);
        if (!text) return nullptr;
        std::string error;
        auto doc = ParseJson(*text, &error);
        // The empty document stops the test below before Parse, so one log call serves both kinds
        // of failure.
        if (!doc) error = "not valid JSON: " + error;
        auto clip = std::make_shared<AnimationClip>();
        if (!doc || !AnimationClip::Parse(*doc, *clip, error)) {
          Log::Error("Animation clip " + address + ": " + error);
          return nullptr;
        }
        if (clip->name.empty()) {
          std::string n = file.filename().string();
          // Cut by length because a path's stem would lose only ".json". It needs a file name
          // ending in the suffix: "Fade.anim.json" gives "Fade".
          clip->name = n.substr(0, n.size() - std::string(".anim.json").size());
        }
        return clip;
      });
}

}  // namespace engine
