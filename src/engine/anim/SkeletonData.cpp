/*
 * Turns a ".skel.json" file into skeleton data and answers lookups of clips, skins and mix times
 * on it. The registered loader reads the text, parses the JSON and hands it to Parse, which checks
 * each part before storing it. The first mistake ends parsing with a message, which the loader
 * logs with the address before returning null, so a half-read skeleton never reaches the caller.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"

namespace engine {

// The pair is ordered: a time set from "a" to "b" says nothing about "b" to "a". Negative times
// are stored as 0, an immediate switch.
void AnimationStateData::SetMix(const std::string& from, const std::string& to, float duration) {
  mixes_[{from, to}] = duration < 0 ? 0 : duration;
}

float AnimationStateData::GetMix(const std::string& from, const std::string& to) const {
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? defaultMix : it->second;
}

const SkeletonClip* SkeletonData::FindAnimation(const std::string& name) const {
  auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

bool SkeletonData::HasSkin(const std::string& name) const {
  return std::find(skins.begin(), skins.end(), name) != skins.end();
}

// Fills `out` as it goes, so after a false return it may hold some of the data and should be
// dropped. Expects a fresh `out`: clips and mixes are added to what is there.
bool SkeletonData::Parse(const nlohmann::json& doc, SkeletonData& out, std::string& error) {
  if (!doc.is_object()) {
    error = "skeleton data is a JSON object";
    return false;
  }
  // Set first, so "default" exists even when the file has no "skins", and the duplicate check
  // below keeps a listed "default" from appearing twice.
  out.skins = {"default"};
  if (auto it = doc.find("skins"); it != doc.end()) {
    if (!it->is_array()) {
      error = "\"skins\" is a list of names";
      return false;
    }
    for (auto& s : *it) {
      if (!s.is_string()) {
        error = "\"skins\" is a list of names";
        return false;
      }
      if (!out.HasSkin(s.get<std::string>())) out.skins.push_back(s.get<std::string>());
    }
  }
  if (auto it = doc.find("defaultMix"); it != doc.end()) {
    if (!it->is_number() || it->get<float>() < 0) {
      error = "\"defaultMix\" is a number of seconds";
      return false;
    }
    out.stateData.defaultMix = it->get<float>();
  }
  if (auto it = doc.find("hideEndedOneShot"); it != doc.end()) {
    if (!it->is_boolean()) {
      error = "\"hideEndedOneShot\" is true or false";
      return false;
    }
    out.hideEndedOneShot = it->get<bool>();
  }
  // The one required key; an empty object passes and gives a skeleton without clips.
  auto anims = doc.find("animations");
  if (anims == doc.end() || !anims->is_object()) {
    error = "\"animations\" is an object of clips by name";
    return false;
  }
  for (auto& [name, cj] : anims->items()) {
    SkeletonClip clip;
    clip.name = name;
    // The order of these tests matters: `cj` is const, and indexing a const JSON object by a key
    // it lacks is undefined, so contains has to come first.
    if (!cj.is_object() || !cj.contains("duration") || !cj["duration"].is_number() || cj["duration"].get<float>() < 0) {
      error = "clip \"" + name + "\" needs a \"duration\" in seconds";
      return false;
    }
    clip.duration = cj["duration"].get<float>();
    if (auto ev = cj.find("events"); ev != cj.end()) {
      if (!ev->is_array()) {
        error = "the events of clip \"" + name + "\" are a list";
        return false;
      }
      for (auto& ej : *ev) {
        if (!ej.is_object() || !ej.contains("name") || !ej["name"].is_string() || !ej.contains("time") ||
            !ej["time"].is_number()) {
          error = "an event of clip \"" + name + "\" needs \"name\" and \"time\"";
          return false;
        }
        SkeletonEvent e;
        e.name = ej["name"].get<std::string>();
        e.time = ej["time"].get<float>();
        // The three values are optional, and one of the wrong type is ignored, leaving 0 or the
        // empty string.
        if (auto v = ej.find("int"); v != ej.end() && v->is_number_integer()) e.intValue = v->get<int>();
        if (auto v = ej.find("float"); v != ej.end() && v->is_number()) e.floatValue = v->get<float>();
        if (auto v = ej.find("string"); v != ej.end() && v->is_string()) e.stringValue = v->get<std::string>();
        clip.events.push_back(std::move(e));
      }
      // Events may be listed in any order in the file. The stable sort keeps those with equal
      // times in file order, so events at 0.2, 0.1 and 0.2 end up as the second, first, third.
      std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    out.animations[name] = std::move(clip);
  }
  if (auto it = doc.find("mixes"); it != doc.end()) {
    if (!it->is_array()) {
      error = "\"mixes\" is a list";
      return false;
    }
    for (auto& mj : *it) {
      if (!mj.is_object() || !mj.contains("from") || !mj["from"].is_string() || !mj.contains("to") ||
          !mj["to"].is_string() || !mj.contains("duration") || !mj["duration"].is_number()) {
        error = "a mix needs \"from\", \"to\" and \"duration\"";
        return false;
      }
      // A later entry for the same pair replaces the earlier one.
      out.stateData.SetMix(mj["from"].get<std::string>(), mj["to"].get<std::string>(), mj["duration"].get<float>());
    }
  }
  return true;
}

void RegisterSkeletonDataLoader() {
  AssetStore::RegisterDefaultLoader(
      ".skel.json", [](const std::filesystem::path& file, const std::string& address) -> std::shared_ptr<Asset> {
        auto text = ReadFile(file, FileKind::Asset);
        if (!text) return nullptr;
        std::string error;
        auto doc = ParseJson(*text, &error);
        // Wraps the parser's message; when the JSON is valid, Parse writes `error` instead.
        if (!doc) error = "not valid JSON: " + error;
        auto data = std::make_shared<SkeletonData>();
        if (!doc || !SkeletonData::Parse(*doc, *data, error)) {
          Log::Error("Skeleton data " + address + ": " + error);
          return nullptr;
        }
        return data;
      });
}

}  // namespace engine
