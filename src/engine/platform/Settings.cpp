#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"

namespace engine {
Settings::Settings() : data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::~Settings() = default;

static bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
  ReadResult text = ReadFile(file, FileKind::Settings);
  if (!text) {
    Log::Error(text.status == ReadStatus::Missing ? "Settings file not found: " + file.string()
                                                  : "Settings file cannot be read: " + text.error);
    return false;
  }
  std::string why;
  std::optional<nlohmann::json> j = ParseJson(*text, &why);
  if (!j || !j->is_object()) {
    Log::Error("Settings file is not a JSON object: " + file.string() + (j ? "" : " (" + why + ")"));
    return false;
  }
  out = std::move(*j);
  return true;
}

void Settings::LoadBase(const std::filesystem::path& file) {
  nlohmann::json j;
  *data_ = ReadJsonFile(file, j) ? j : nlohmann::json::object();
}

bool Settings::Merge(const std::filesystem::path& file) {
  nlohmann::json j;
  if (!ReadJsonFile(file, j)) return false;
  MergeJson(j);
  return true;
}

void Settings::MergeJson(const nlohmann::json& over) { data_->merge_patch(over); }

const nlohmann::json* Settings::Find(const std::string& key) const {
  const nlohmann::json* cur = data_.get();
  size_t start = 0;
  while (true) {
    size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(part);
    if (it == cur->end()) return nullptr;
    cur = &*it;
    if (dot == std::string::npos) return cur;
    start = dot + 1;
  }
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto* j = Find(key);
  return j && j->is_string() ? j->get<std::string>() : fallback;
}
long long Settings::GetInt(const std::string& key, long long fallback) const {
  auto* j = Find(key);
  return j && j->is_number_integer() ? j->get<long long>() : fallback;
}
double Settings::GetDouble(const std::string& key, double fallback) const {
  auto* j = Find(key);
  return j && j->is_number() ? j->get<double>() : fallback;
}
bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto* j = Find(key);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}

}  // namespace engine
