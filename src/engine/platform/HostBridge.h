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

// An activity request to the host system: an action, an optional data address and type, the
// start flags, and the file it is about (for a bridge that looks at it rather than the address).
struct HostIntent {
  std::string action;
  std::string data;
  std::string type;
  int flags = 0;
  std::filesystem::path file;

  static constexpr int kGrantReadUriPermission = 0x1;
  static constexpr int kActivityNewTask = 0x10000000;
  static constexpr const char* kView = "android.intent.action.VIEW";
  static constexpr const char* kManageUnknownAppSources = "android.settings.MANAGE_UNKNOWN_APP_SOURCES";
  static constexpr const char* kPackageArchive = "application/vnd.android.package-archive";
};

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
  // Whether this application may install packages (the package manager's answer).
  virtual HostResult<bool> CanRequestPackageInstalls() = 0;
  // The content address the application's file provider gives a file under `authority`.
  virtual HostResult<std::string> GetUriForFile(const std::string& authority, const std::filesystem::path& file) = 0;
  // Starts an activity from the current one (a settings page, the package installer).
  virtual HostDone StartActivity(const HostIntent& intent) = 0;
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
// the address and logs it. It never runs a package: handed one to view, it logs the file and
// its digest and answers that it did not install it.
class DesktopHostBridge : public HostBridge {
 public:
  explicit DesktopHostBridge(std::filesystem::path machineIdFile = "/etc/machine-id", bool openLinks = true);

  bool IsAndroid() override { return false; }
  HostResult<std::string> GetAndroidId() override;
  HostResult<std::string> GetOAID() override;
  HostDone CallEventClass(const std::string& method) override;
  HostResult<int> GetApiLevel() override;
  HostResult<bool> CanRequestPackageInstalls() override;
  HostResult<std::string> GetUriForFile(const std::string& authority, const std::filesystem::path& file) override;
  HostDone StartActivity(const HostIntent& intent) override;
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
