#include "engine/platform/HostBridge.h"

#include <nettle/hmac.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {
std::string Trimmed(const std::string& s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}
const char* kNotAndroid = "not running on Android";
}  // namespace

DesktopHostBridge::DesktopHostBridge(std::filesystem::path machineIdFile, bool openLinks)
    : machineIdFile_(std::move(machineIdFile)), openLinks_(openLinks) {}

std::string DesktopHostBridge::AppIdOnMachine(const std::string& machineId, const std::string& packageName) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, packageName.size(), reinterpret_cast<const uint8_t*>(packageName.data()));
  hmac_sha256_update(&ctx, machineId.size(), reinterpret_cast<const uint8_t*>(machineId.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&ctx, sizeof digest, digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 8; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

HostResult<std::string> DesktopHostBridge::GetAndroidId() {
  const Settings* settings = Settings::Exists() ? &Settings::Current() : nullptr;
  if (settings) {
    std::string configured = Trimmed(settings->GetString("device.androidId"));
    if (!configured.empty()) return HostResult<std::string>::Ok(configured);
  }
  ReadResult id = ReadFile(machineIdFile_, FileKind::Document);
  if (!id) {
    if (id.damaged()) Log::Debug("No machine id: " + id.error);
    return HostResult<std::string>::Ok("");
  }
  std::string machineId = Trimmed(*id);
  if (machineId.empty()) return HostResult<std::string>::Ok("");
  return HostResult<std::string>::Ok(AppIdOnMachine(machineId, settings ? settings->GetString("app.packageName") : ""));
}

HostResult<std::string> DesktopHostBridge::GetOAID() { return HostResult<std::string>::Fail(kNotAndroid); }

HostDone DesktopHostBridge::CallEventClass(const std::string& method) {
  Log::Debug("EventPoint." + method);
  return HostDone::Ok(true);
}

HostResult<int> DesktopHostBridge::GetApiLevel() { return HostResult<int>::Fail(kNotAndroid); }
HostResult<bool> DesktopHostBridge::CanRequestPackageInstalls() { return HostResult<bool>::Fail(kNotAndroid); }
HostResult<std::string> DesktopHostBridge::GetUriForFile(const std::string&, const std::filesystem::path&) {
  return HostResult<std::string>::Fail(kNotAndroid);
}

HostDone DesktopHostBridge::StartActivity(const HostIntent& intent) {
  if (intent.action == HostIntent::kView && intent.type == HostIntent::kPackageArchive) {
    std::string why;
    std::optional<std::string> digest = Sha256::OfFile(intent.file, &why);
    Log::Warning("update package ready: " + intent.file.string() + " (sha256 " + (digest ? *digest : "unreadable: " + why) +
              "), not installed by this build");
    return HostDone::Fail("this build does not install packages");
  }
  return HostDone::Fail(kNotAndroid);
}

bool DesktopHostBridge::IsOpenableLink(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 || lower.rfind("file://", 0) == 0;
  if (!scheme) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

HostDone DesktopHostBridge::OpenLink(const std::string& url) {
  // Only web and file addresses: anything else handed to the desktop's opener could start a
  // program.
  if (!IsOpenableLink(url)) return HostDone::Fail("not a web or file address");
  if (!openLinks_) {
    recordedLinks_.push_back(url);
    Log::Debug("Link requested: " + url);
    return HostDone::Ok(true);
  }
  // The address is one argument of the opener, found in PATH, never a shell's input.
  std::string arg0 = "xdg-open", arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc == ENOENT || rc == EACCES) {
    Log::Debug("No link opener (xdg-open) on this system; the address is " + url);
    return HostDone::Fail("no link opener");
  }
  if (rc != 0) return HostDone::Fail("the link opener did not start");
  // The opener ends by itself; its exit status is collected off the game's thread.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return HostDone::Ok(true);
}

}  // namespace engine
