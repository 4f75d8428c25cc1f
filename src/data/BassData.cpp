/*
 * Moves a module's document between its live record and the platform's store. Load fetches the
 * stored text, or writes a default when there is none, parses it into the record and then runs
 * AfterLoad. A text that fails to parse is copied to a spare key before the default replaces it,
 * so that order must stay.
 */
#include "data/BassData.h"

#include <stdexcept>

#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"

namespace {
// Far more damaged copies of one key than a player could collect; beyond it the text is
// logged as lost rather than searching the store without end.
constexpr int kMaxKeptCopies = 1000;
}  // namespace

void BassData::SaveData(const std::string& DataJson, bool isSaveNow, bool isNeedSaveToCloud) {
  if (isSaveNow) PlatformMgr::Instance().SaveDataNow(Key(), DataJson, isNeedSaveToCloud);
  else PlatformMgr::Instance().SaveData(GetId(), DataJson);
}

std::string BassData::LoadData() {
  std::optional<std::string> stored = PlatformMgr::Instance().LoadData(Key());
  // An empty stored text counts as nothing stored, so it leads to the default and not to a parse
  // error.
  if (!stored || stored->empty()) {
    std::string text = InitData();
    SaveData(text, false, true);
    return text;
  }
  return *stored;
}

void BassData::ClearData() { SaveData(InitData(), false, true); }

std::string BassData::UnreadableKey(const std::string& key, int n) {
  return key + "_unreadable_" + std::to_string(n);
}

void BassData::Load() {
  std::string text = LoadData();
  std::string error;
  if (!ReadDocument(text, error)) {
    KeepUnreadable(text, error);
    std::string fresh = InitData();
    SaveData(fresh, false, true);
    // The default must survive its own round trip; if it does not, loading stops here with an
    // exception.
    if (!ReadDocument(fresh, error))
      throw std::logic_error("The default document of \"" + Key() + "\" does not read back: " + error);
  }
  AfterLoad();
}

std::string BassData::KeepCopy(const std::string& text) {
  const std::string key = Key();
  PlatformMgr& mgr = PlatformMgr::Instance();
  for (int n = 1; n <= kMaxKeptCopies; ++n) {
    std::string kept = UnreadableKey(key, n);
    std::optional<std::string> taken = mgr.LoadData(kept);
    // An empty text marks a free key: with copy 1 filled and copy 2 empty, the new copy goes to 2.
    if (taken && !taken->empty()) continue;
    // Written at once, not through the cache, because Load replaces the original next.
    mgr.SaveDataNow(kept, text, true);
    return kept;
  }
  return "";
}

void BassData::KeepUnreadable(const std::string& text, const std::string& reason) {
  const std::string key = Key();
  std::string kept = KeepCopy(text);
  if (!kept.empty()) {
    engine::Log::Errorf("Save document \"{}\" cannot be read ({}); kept as \"{}\", the module starts from its default",
                        key, reason, kept);
    return;
  }
  engine::Log::Errorf("Save document \"{}\" cannot be read ({}) and no key is free to keep it; "
                      "the module starts from its default", key, reason);
}
