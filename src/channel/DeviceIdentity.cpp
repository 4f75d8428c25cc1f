/*
 * Resolves three identifiers that do not depend on each other. The installation id is searched for
 * from the quickest source to the slowest, and a hit is copied to the quicker ones, so later calls
 * stop early. The Android id is passed on from the host without being stored, while the OAID is
 * read from the host on each call and its last non-empty value is kept in the preferences.
 */
#include "channel/DeviceIdentity.h"

#include <fmt/format.h>

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"

REGISTER_COMPONENT_NAMED(corvane::OAIDHelper, "OAIDHelper", engine::Component) {}

namespace corvane {
namespace {
const char* kUuidPref = "persistent_user_id";
}

// Blanks inside the text stay: " ab c\r\n" gives "ab c". A text of nothing but blanks gives the
// empty text, which GetUUID treats as no id.
std::string TrimIdentifier(const std::string& text) {
  const char* ws = " \t\r\n\v\f";
  size_t b = text.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(ws) - b + 1);
}

std::filesystem::path PersistentUUID::GetUUIDFilePath() { return engine::Device::DataDir() / "uuid.dat"; }

// The widths are minimums, so the length can vary: 1700000000000 ms and a draw of 255 give
// "18bcfe56800" and "00ff", 15 digits together.
std::string PersistentUUID::GenerateHashedUUID() {
  const int64_t millis = engine::Device::NowUnixMillis();
  const int draw = engine::Random::Range(0, 65536);
  return fmt::format("{:08x}{:04x}", millis, draw);
}

std::string PersistentUUID::GetUUID() {
  if (!uuidCache.empty()) return uuidCache;
  engine::Prefs& prefs = engine::Prefs::Current();
  // An empty or blank copy is no id: it would name every later event with nothing. Trailing
  // line ends (a file edited by hand) would go raw into queries.
  if (prefs.HasKey(kUuidPref)) {
    const std::string stored = prefs.GetString(kUuidPref);
    std::string id = TrimIdentifier(stored);
    if (!id.empty()) {
      // Written back only when trimming changed something; the file is not touched on this path.
      if (id != stored) prefs.SetString(kUuidPref, id);
      uuidCache = id;
      return uuidCache;
    }
  }
  const std::filesystem::path file = GetUUIDFilePath();
  engine::ReadResult copy = engine::ReadFile(file, engine::FileKind::Document);
  if (copy.damaged()) engine::Log::Warning("The installation id file cannot be read: " + copy.error);
  if (copy) {
    std::string id = TrimIdentifier(*copy);
    if (!id.empty()) {
      uuidCache = id;
      prefs.SetString(kUuidPref, id);
      return uuidCache;
    }
  }
  uuidCache = GenerateHashedUUID();
  prefs.SetString(kUuidPref, uuidCache);
  // The result is not looked at: the id already stands in the cache and the preference, and the
  // file is the second copy.
  engine::WriteFileAtomic(file, uuidCache);
  return uuidCache;
}

std::string DeviceIdBridge::GetAndroidID() {
  engine::HostResult<std::string> id = engine::HostBridge::Current().GetAndroidId();
  if (!id) {
    engine::Log::Debug("Android id not read: " + id.error);
    return "";
  }
  return *id.value;
}

std::string OAIDHelper::GetOAID() {
  engine::HostBridge& host = engine::HostBridge::Current();
  if (!host.IsAndroid()) return kPlaceholder;
  engine::HostResult<std::string> read = host.GetOAID();
  if (!read) {
    engine::Log::Error("获取OAID失败: " + read.error);
    return "";
  }
  const std::string& oaid = *read.value;
  engine::Prefs& prefs = engine::Prefs::Current();
  // An empty answer does not replace the value stored earlier, and an unchanged one causes no
  // write.
  if (!oaid.empty() && oaid != prefs.GetString("OAID")) {
    prefs.SetString("OAID", oaid);
    engine::Log::Debug("设备OAID: " + oaid);
  }
  return oaid;
}

void OAIDHelper::Start() { GetOAID(); }

}  // namespace corvane
