#pragma once
// The update panel: shows the offered version, downloads the package into the data folder
// with a progress bar, and hands it to the system's installer, asking first for the permission
// to install from outside the store where the system needs it. Only a package that this panel
// downloaded in this run, and whose SHA-256 is the one the offer named, is ever handed over;
// the system's own signature check stays a second line on a device.
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class HttpDownload;
class Image;
class Settings;
class Text;
}  // namespace engine

namespace corvane {

class APKUpdatePanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIAPKUpdatePanel";
  static constexpr const char* kFileName = "app_update.apk";
  static constexpr const char* kDownloading = "下载中";
  static constexpr const char* kDownloaded = "下载完成，准备安装...";
  static constexpr const char* kDownloadFailed = "下载失败，请重试";
  static constexpr const char* kInstallFailed = "安装失败，请手动安装";
  static constexpr float kBarWidth = 560, kBarHeight = 20;
  static constexpr float kInstallDelay = 0.5f;  // scaled seconds after a finished download
  // "update.maxBytes": the largest package accepted.
  static constexpr long long kDefaultMaxBytes = 256LL << 20;
  static constexpr long long kMinMaxBytes = 1024, kMaxMaxBytes = 4LL << 30;
  // Why the settings' package limit cannot be used, or nothing.
  static std::optional<std::string> CheckSettings(const engine::Settings& settings);

  engine::Ref<engine::GameObject> NowUpdateBtn;  // template
  engine::Ref<engine::Text> NewVersion;          // template
  engine::Ref<engine::GameObject> DownShowObj;   // template
  engine::Ref<engine::Image> progressSlider;     // template
  engine::Ref<engine::Text> progressText;        // template
  std::string downloandURL;
  std::string apkFilePath;
  float _curFillAmount = 0;
  float targetFillAmount = 0;
  std::string showText;
  bool isDownloading = false;
  bool isOKInstall = false;
  // The package's SHA-256 as the offer named it (empty: none named).
  std::string packageSha256;

  APKUpdatePanel();
  ~APKUpdatePanel() override;

  void SetNewVersionAndDownloand(const std::string& version, const std::string& DownUrl);
  void SetPackageDigest(const std::string& sha256) { packageSha256 = sha256; }
  void StartDown();
  void SetJindu(float baifenshu);
  void DownloadAPK(const std::string& url);
  void InstallAPK(const std::string& path);
  bool CheckInstallPermission();
  void RequestInstallPermission();
  int GetAndroidSDKInt();
  // The template's close button; a running download ends with the panel.
  void Close();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Whether the file at `apkFilePath` is the package this panel downloaded and verified.
  bool HasVerifiedPackage() const { return verified_; }

 private:
  // The status word; the progress line is written again at once when it changes.
  void SetShowText(const std::string& text);
  void DownloadFailed(const std::string& why);
  // A package that cannot be trusted: never handed over, never kept.
  void Untrusted(const std::string& why);
  void OnDownloadDone();
  void OnFocusGained();
  // After the short wait: the installer, or the permission page first.
  void HandOver();

  std::unique_ptr<engine::HttpDownload> download_;
  bool verified_ = false;
  float handOverIn_ = 0;  // scaled seconds; 0: nothing waits
  int focusListener_ = 0;
};

}  // namespace corvane
