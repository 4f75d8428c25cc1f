#pragma once
// Settings: assets/settings.json, with the file given by --settings merged over it.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/CurrentInstance.h"

namespace engine {

class Settings : public CurrentInstance<Settings> {
 public:
  Settings();
  ~Settings();

  // Loads the base file; a missing or malformed file leaves the settings empty (logged).
  void LoadBase(const std::filesystem::path& file);
  // Merges an override file over what is loaded (objects merge key by key). False, with an
  // error line, when the file is missing, unreadable or not a JSON object within the limits.
  bool Merge(const std::filesystem::path& file);
  void MergeJson(const nlohmann::json& over);

  // Dotted paths: "save.key". Missing keys or a wrong type give the fallback.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  long long GetInt(const std::string& key, long long fallback = 0) const;
  double GetDouble(const std::string& key, double fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  const nlohmann::json* Find(const std::string& key) const;
  const nlohmann::json& Json() const { return *data_; }

 private:
  std::unique_ptr<nlohmann::json> data_;  // never empty; held by pointer so the header needs no full JSON
};

}  // namespace engine
