#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"

namespace engine {
Prefs::Prefs() : data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Prefs::~Prefs() = default;

void Prefs::Open(const std::filesystem::path& file) {
  file_ = file;
  *data_ = nlohmann::json::object();
  writable_ = true;
  refusalLogged_ = false;
  ReadResult text = ReadFile(file, FileKind::Document);
  if (text.status == ReadStatus::Missing) return;  // a first start
  std::string why = text.error;
  if (text) {
    std::optional<nlohmann::json> j = ParseJson(*text, &why);
    if (j && j->is_object()) {
      *data_ = std::move(*j);
      return;
    }
    if (j) why = "not a JSON object";
  }
  Log::Error("Stored preferences are damaged: " + file.string() + " (" + why + ")");
  // Never start over on top of stored keys: keep the file under another name, or leave it alone.
  if (MoveAside(file).empty()) {
    writable_ = false;
    Log::Error("Stored preferences stay in memory this run; " + file.string() + " is kept as it is");
  }
}

void Prefs::Write() {
  if (file_.empty()) return;
  if (!writable_) {
    if (!refusalLogged_) Log::Error("Not writing the stored preferences over the unreadable " + file_.string());
    refusalLogged_ = true;
    return;
  }
  WriteFileAtomic(file_, data_->dump());
}

bool Prefs::HasKey(const std::string& key) const { return data_->contains(key); }
void Prefs::DeleteKey(const std::string& key) {
  if (data_->erase(key)) Write();
}
void Prefs::DeleteAll() {
  *data_ = nlohmann::json::object();
  Write();
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = data_->find(key);
  return it != data_->end() && it->is_string() ? it->get<std::string>() : fallback;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  (*data_)[key] = value;
  Write();
}
long long Prefs::GetInt(const std::string& key, long long fallback) const {
  auto it = data_->find(key);
  return it != data_->end() && it->is_number_integer() ? it->get<long long>() : fallback;
}
void Prefs::SetInt(const std::string& key, long long value) {
  (*data_)[key] = value;
  Write();
}
float Prefs::GetFloat(const std::string& key, float fallback) const {
  auto it = data_->find(key);
  return it != data_->end() && it->is_number() ? it->get<float>() : fallback;
}
void Prefs::SetFloat(const std::string& key, float value) {
  (*data_)[key] = value;
  Write();
}

}  // namespace engine
