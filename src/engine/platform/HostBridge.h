#pragma once
// The host system's side of the channel: every call the game makes into the phone's host
// application and system (device ids, the host's event class, the package installer, links),
// synchronous, through one current instance. The run installs the desktop bridge; tests put
// a scripted one in its place (CurrentScope<HostBridge>). A call that fails answers its
// failure with the reason; what that means to the player is the caller's business.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace engine {

// The answer of one host call: a value, or the failure's message.
template <typename T>
struct HostResult {
  std::optional<T> value;
  std::string error;

  static HostResult Ok(T v) { return HostResult{std::move(v), {}}; }
  static HostResult Fail(std::string why) { return HostResult{std::nullopt, std::move(why)}; }
  bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
};
// A call that answers nothing but whether it ran.
using HostDone = HostResult<bool>;

class HostBridge : public CurrentInstance<HostBridge> {
 public:
  virtual ~HostBridge() = default;

  virtual bool IsAndroid() = 0;
  // The secure system setting "android_id" (empty when the system has none).
  virtual HostResult<std::string> GetAndroidId() = 0;
  // The host's OAID helper (empty when the device gives none).
  virtual HostResult<std::string> GetOAID() = 0;
  // A static method without arguments of the host's event class ("InitEventSdk",
  // "OnApplicationPause").
  virtual HostDone CallEventClass(const std::string& method) = 0;
  // The system's API level.
  virtual HostResult<int> GetApiLevel() = 0;
  // Whether this application may install packages, and the settings page that grants it.
  virtual HostResult<bool> CanRequestPackageInstalls() = 0;
  virtual HostDone OpenInstallPermissionSettings() = 0;
  // Hands a downloaded package to the system's installer.
  virtual HostDone InstallPackage(const std::filesystem::path& file) = 0;
  // Opens a web or file address in the browser.
  virtual HostDone OpenLink(const std::string& url) = 0;
};

// The bridge of a desktop run: not Android. Its Android id is the setting "device.androidId"
// when set, else an id of this application on this machine: HMAC-SHA256 of the machine id
// keyed by "app.packageName", as 16 lower-case hexadecimal digits (the machine id itself never
// leaves the machine); the empty text when the machine has no id. The event-class calls are
// debug lines; the Android-only calls fail. A link (http, https or file address only) goes to
// the desktop's opener, xdg-open, as one argument and without a shell; without the opener the
// address is logged. A bridge that opens nothing (`openLinks` false: headless runs) records
// the address and logs it.
class DesktopHostBridge : public HostBridge {
 public:
  explicit DesktopHostBridge(std::filesystem::path machineIdFile = "/etc/machine-id", bool openLinks = true);

  bool IsAndroid() override { return false; }
  HostResult<std::string> GetAndroidId() override;
  HostResult<std::string> GetOAID() override;
  HostDone CallEventClass(const std::string& method) override;
  HostResult<int> GetApiLevel() override;
  HostResult<bool> CanRequestPackageInstalls() override;
  HostDone OpenInstallPermissionSettings() override;
  HostDone InstallPackage(const std::filesystem::path& file) override;
  HostDone OpenLink(const std::string& url) override;

  // The id of an application (its package name) on a machine (its id).
  static std::string AppIdOnMachine(const std::string& machineId, const std::string& packageName);
  // Whether an address may be handed to the opener: http, https or file, without control
  // characters.
  static bool IsOpenableLink(const std::string& url);
  // The addresses recorded instead of opened.
  const std::vector<std::string>& recordedLinks() const { return recordedLinks_; }

 private:
  std::filesystem::path machineIdFile_;
  bool openLinks_;
  std::vector<std::string> recordedLinks_;
};

}  // namespace engine
