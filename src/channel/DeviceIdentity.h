#pragma once
// The device identifiers of the channel: the installation id (kept in the preferences and in
// "uuid.dat"), the system's Android id and the advertising id OAID, read through the host
// bridge.
#include <filesystem>
#include <string>

#include "engine/scene/Component.h"

namespace corvane {

class PersistentUUID {
 public:
  // The installation id once known.
  static inline std::string uuidCache;

  // The cache, else the preference "persistent_user_id", else "uuid.dat" (stored in the
  // preference again), else a new id written to both. Never empty.
  static std::string GetUUID();
  static std::filesystem::path GetUUIDFilePath();
  // The UTC time in Unix milliseconds (at least 8 hex digits) and a draw of 0..65535 from the
  // shared generator (at least 4), lower-case hexadecimal.
  static std::string GenerateHashedUUID();
};

class DeviceIdBridge {
 public:
  // The system's Android id, or the empty text (the failure is a debug line).
  static std::string GetAndroidID();
};

// Reads the OAID once when it starts; the static read also serves the login requests.
class OAIDHelper : public engine::Component {
 public:
  // What the read answers off Android; it is never stored.
  static constexpr const char* kPlaceholder = "00000000-0000-0000-0000-000000000000";
  // The device's OAID (a new non-empty one is stored under "OAID"), the placeholder off
  // Android, or the empty text when the host call fails.
  static std::string GetOAID();
  void Start() override;
};

// Surrounding blanks and line ends dropped: what a file or an old preference holds.
std::string TrimIdentifier(const std::string& text);

}  // namespace corvane
