#pragma once
// Stored preferences: small key/value pairs in a JSON file of the data folder. Every change
// is written at once through an atomic file write.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/CurrentInstance.h"

namespace engine {

class Prefs : public CurrentInstance<Prefs> {
 public:
  Prefs();
  ~Prefs();

  // Reads the file; a damaged file (not JSON, too deep, too large, not a regular file, or one
  // that cannot be read) is moved aside and the preferences start empty. When it cannot be
  // moved aside it is kept as it is and no write replaces it for the run.
  void Open(const std::filesystem::path& file);
  // False while writes are refused (the file could be neither read nor moved aside).
  bool writable() const { return writable_; }

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, const std::string& value);
  long long GetInt(const std::string& key, long long fallback = 0) const;
  void SetInt(const std::string& key, long long value);
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetFloat(const std::string& key, float value);
  const std::filesystem::path& file() const { return file_; }

 private:
  void Write();
  std::filesystem::path file_;
  bool writable_ = true;
  bool refusalLogged_ = false;
  std::unique_ptr<nlohmann::json> data_;  // never empty; held by pointer so the header needs no full JSON
};

}  // namespace engine
