// The local save files of the channel layer: one file per save key in the data folder,
// holding the save codec's output in the container of SaveContainer, and the local data
// version in the stored preferences.
#include <charconv>
#include <climits>
#include <system_error>

#include "channel/Chuanshanjia.h"
#include "channel/SaveContainer.h"
#include "core/SaveSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace corvane {
namespace {

constexpr float kRetrySeconds = 1;

std::string WithoutPath(const std::string& error, const std::filesystem::path& file) {
  const std::string full = file.string();
  std::string out = error;
  for (size_t at; (at = out.find(full)) != std::string::npos;) out.replace(at, full.size(), file.filename().string());
  const std::string named = file.filename().string() + ": ";
  return out.starts_with(named) ? out.substr(named.size()) : out;
}

}  // namespace

std::optional<std::string> DecodeStoredText(const std::string& stored, std::string* reason) {
  std::string t = SaveSystem::DecryptDES(stored);
  std::string bytes;
  if (!Base64Decode(t, bytes)) {
    if (reason) *reason = "the stored text is not a save document (not Base64)";
    return std::nullopt;
  }
  std::string doc = Utf8Decode(bytes);
  // When the cipher layer refused the text, the codec takes it as the inner Base64 layer of
  // a document; the cipher text of another key decodes to bytes that are not UTF-8 text.
  if (t == stored && doc != bytes) {
    if (reason) *reason = "the stored text was not enciphered with this save key";
    return std::nullopt;
  }
  return doc;
}

StoredDocument ReadSaveFile(const std::filesystem::path& file) {
  engine::ReadResult read = engine::ReadFile(file, engine::FileKind::Document);
  if (read.status == engine::ReadStatus::Missing) return {};
  auto unreadable = [](std::string reason) { return StoredDocument{StoredDocument::Unreadable, {}, std::move(reason)}; };
  // The file layer's reason, without the path in front.
  if (!read.ok()) return unreadable(WithoutPath(read.error, file));
  std::string reason;
  auto text = SaveContainer::Read(read.bytes, &reason);
  if (!text) return unreadable(reason);
  auto doc = DecodeStoredText(*text, &reason);
  if (!doc) return unreadable(reason);
  return {StoredDocument::Read, std::move(*doc), {}};
}

std::filesystem::path Chuanshanjia::SavePath(const std::string& fu_id) const { return dataDir_ / (key + fu_id); }

void Chuanshanjia::SaveDataNoCloud(const std::string& fu_id, const std::string& data) { Store(fu_id, data, false); }

void Chuanshanjia::SaveData(const std::string& fu_id, const std::string& data, bool) { Store(fu_id, data, true); }

void Chuanshanjia::Store(const std::string& fu_id, const std::string& data, bool raiseVersion) {
  if (refused_.count(fu_id)) {
    engine::Log::Errorf("Not saving {}: its save file could not be read nor moved aside, and is kept as it is", fu_id);
    return;
  }
  // A save that had to wait counts once, when its document is on disk.
  auto old = pending_.find(fu_id);
  const bool raise = raiseVersion || (old != pending_.end() && old->second.raiseVersion);
  std::string reason;
  if (WriteFile(fu_id, data, &reason)) {
    if (old != pending_.end()) pending_.erase(old);
    if (raise) SaveLocalDataVersion();
    return;
  }
  // The old file stays whole; the newest document waits for the next try.
  if (pending_.empty()) retryTime_ = 0;
  pending_[fu_id] = Pending{data, raise};
  engine::Log::Errorf("Cannot save {} ({}); the document is kept and written again later", fu_id, reason);
}

bool Chuanshanjia::WriteFile(const std::string& fu_id, const std::string& data, std::string* reason) {
  const std::filesystem::path file = SavePath(fu_id);
  engine::WriteResult r = engine::WriteFileAtomic(file, SaveContainer::Write(SaveSystem::StringToByteString(data)));
  if (!r.ok && reason) *reason = WithoutPath(r.error, file);
  return r.ok;
}

void Chuanshanjia::UpdatePendingSaves(float fdt) {
  if (pending_.empty()) return;
  retryTime_ += fdt;
  if (retryTime_ < kRetrySeconds) return;
  retryTime_ = 0;
  RetryPending();
}

void Chuanshanjia::FlushPendingSaves() {
  RetryPending();
  for (auto& [fu_id, p] : pending_)
    engine::Log::Errorf("Cannot save {} before the end of the run: its file keeps the document saved before", fu_id);
}

void Chuanshanjia::RetryPending() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!WriteFile(it->first, it->second.data, nullptr)) {
      ++it;
      continue;
    }
    engine::Log::Warningf("Saved {} after an earlier failed write", it->first);
    const bool raise = it->second.raiseVersion;
    it = pending_.erase(it);
    if (raise) SaveLocalDataVersion();
  }
}

std::optional<std::string> Chuanshanjia::LoadData(const std::string& fu_id) {
  if (refused_.count(fu_id)) return std::nullopt;
  // A document that is still waiting to be written is the newest one of its key.
  if (auto it = pending_.find(fu_id); it != pending_.end()) return it->second.data;

  StoredDocument file = ReadSaveFile(SavePath(fu_id));
  if (file.status == StoredDocument::Read) return std::move(file.document);
  if (file.status == StoredDocument::Unreadable) SetAsideUnreadable(fu_id, file.reason);
  return std::nullopt;
}

void Chuanshanjia::SetAsideUnreadable(const std::string& fu_id, const std::string& reason) {
  // One warning per file, naming the key (the move's own line would repeat it with full paths).
  std::filesystem::path aside = engine::MoveAside(SavePath(fu_id), false);
  if (!aside.empty()) {
    engine::Log::Warningf("The save file of {} cannot be read ({}); it is kept as {} and {} starts from its default",
                          fu_id, reason, aside.filename().string(), fu_id);
    return;
  }
  // Writing a default over a file nobody could read or move would lose it for good.
  refused_.insert(fu_id);
  engine::Log::Errorf("The save file of {} cannot be read ({}) nor moved aside; {} starts from its default and is "
                      "not saved in this run",
                      fu_id, reason, fu_id);
}

int64_t Chuanshanjia::LoadLocalDataVersionToLong() {
  if (localDataVersion != 0) return localDataVersion;
  engine::Prefs& prefs = engine::Prefs::Current();
  int64_t v = 1;
  if (prefs.HasKey(localVersionTag)) {
    const std::string text = prefs.GetString(localVersionTag, "");
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
      engine::Log::Warningf("The stored preference {} is not a whole number; the local data version counts from 1",
                            localVersionTag);
      v = 1;
    }
  }
  localDataVersion = v;
  return localDataVersion;
}

void Chuanshanjia::SaveLocalDataVersion() {
  int64_t v = LoadLocalDataVersionToLong();
  // Stays at the top instead of wrapping to a negative count.
  localDataVersion = v == INT64_MAX ? v : v + 1;
  engine::Prefs::Current().SetString(localVersionTag, std::to_string(localDataVersion));
}

}  // namespace corvane
