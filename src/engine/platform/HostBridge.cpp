#include "engine/platform/HostBridge.h"

#include <nettle/hmac.h>

#include <SDL.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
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

DesktopHostBridge::DesktopHostBridge(std::filesystem::path machineIdFile) : machineIdFile_(std::move(machineIdFile)) {}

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
HostDone DesktopHostBridge::OpenInstallPermissionSettings() { return HostDone::Fail(kNotAndroid); }
HostDone DesktopHostBridge::InstallPackage(const std::filesystem::path&) { return HostDone::Fail(kNotAndroid); }

HostDone DesktopHostBridge::OpenLink(const std::string& url) {
  // Only web addresses: anything else handed to the desktop's opener could start a program.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return HostDone::Fail("not a web address");
  if (SDL_OpenURL(url.c_str()) != 0) return HostDone::Fail(SDL_GetError());
  return HostDone::Ok(true);
}

}  // namespace engine
