#include "channel/APKUpdatePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Device.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sha256.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT_NAMED(corvane::APKUpdatePanel, "APKUpdatePanel", engine::Component) {
  type.Field("NowUpdateBtn", &corvane::APKUpdatePanel::NowUpdateBtn);
  type.Field("NewVersion", &corvane::APKUpdatePanel::NewVersion);
  type.Field("DownShowObj", &corvane::APKUpdatePanel::DownShowObj);
  type.Field("progressSlider", &corvane::APKUpdatePanel::progressSlider);
  type.Field("progressText", &corvane::APKUpdatePanel::progressText);
  type.Method("StartDown", &corvane::APKUpdatePanel::StartDown);
  type.Method("Close", &corvane::APKUpdatePanel::Close);
}

namespace corvane {
namespace {

std::string PackageName() {
  return engine::Settings::Exists() ? engine::Settings::Current().GetString("app.packageName") : std::string();
}

uint64_t MaxPackageBytes() {
  long long cap = engine::Settings::Exists()
                      ? engine::Settings::Current().GetInt("update.maxBytes", APKUpdatePanel::kDefaultMaxBytes)
                      : APKUpdatePanel::kDefaultMaxBytes;
  if (cap < APKUpdatePanel::kMinMaxBytes || cap > APKUpdatePanel::kMaxMaxBytes) cap = APKUpdatePanel::kDefaultMaxBytes;
  return static_cast<uint64_t>(cap);
}

}  // namespace

std::optional<std::string> APKUpdatePanel::CheckSettings(const engine::Settings& settings) {
  const nlohmann::json* b = settings.Find("update.maxBytes");
  if (!b) return std::nullopt;
  bool whole = b->is_number_integer() && !(b->is_number_unsigned() && b->get<uint64_t>() > uint64_t(kMaxMaxBytes));
  if (!whole || b->get<long long>() < kMinMaxBytes || b->get<long long>() > kMaxMaxBytes)
    return "the setting update.maxBytes must be a whole number of bytes from 1024 to 4294967296, not " + b->dump();
  return std::nullopt;
}

APKUpdatePanel::APKUpdatePanel() = default;
APKUpdatePanel::~APKUpdatePanel() = default;

void APKUpdatePanel::Awake() {
  engine::Ref<APKUpdatePanel> self(this);
  focusListener_ = engine::AppEvents::AddListener([self](engine::AppEvent e) {
    if (self && e == engine::AppEvent::FocusGained) self->OnFocusGained();
  });
}

void APKUpdatePanel::OnDestroy() {
  if (focusListener_ && engine::AppEvents::Exists()) engine::AppEvents::RemoveListener(focusListener_);
  focusListener_ = 0;
  // Dropping the handle cancels the download and removes its half file.
  download_.reset();
}

void APKUpdatePanel::SetNewVersionAndDownloand(const std::string& version, const std::string& DownUrl) {
  if (NewVersion) {
    // The server's text is shown as it is, never read as markup.
    NewVersion->richText = false;
    NewVersion->SetText(version);
  }
  downloandURL = DownUrl;
  apkFilePath = (engine::Device::DataDir() / kFileName).string();
}

void APKUpdatePanel::StartDown() {
  if (isDownloading) return;
  isDownloading = true;
  if (DownShowObj) DownShowObj->SetActive(true);
  SetShowText(kDownloading);
  SetJindu(0);
  targetFillAmount = 0;
  if (NowUpdateBtn) NowUpdateBtn->SetActive(false);
  DownloadAPK(downloandURL);
}

void APKUpdatePanel::SetJindu(float baifenshu) {
  const float f = std::min(baifenshu, 1.0f);
  _curFillAmount = f;
  if (progressSlider) progressSlider->rectTransform()->sizeDelta = {f * kBarWidth, kBarHeight};
  if (progressText) progressText->SetText(fmt::format("{:.1f}% {}", f * 100, showText));
}

void APKUpdatePanel::SetShowText(const std::string& text) {
  if (text == showText) return;
  showText = text;
  SetJindu(_curFillAmount);
}

void APKUpdatePanel::DownloadAPK(const std::string& url) {
  // A package is code: it comes only over an encrypted connection (plain http only from this
  // machine, where the stand-in back end serves it), and only with a digest to check it by.
  if (!engine::HttpClient::IsSecureOrLoopbackUrl(url)) {
    DownloadFailed("the package address is not an https address: " + url);
    return;
  }
  if (!engine::Sha256::IsDigest(packageSha256)) {
    Untrusted("the update offer names no SHA-256 of its package");
    return;
  }
  verified_ = false;
  engine::HttpDownloadRequest request;
  request.url = url;
  request.target = apkFilePath;
  request.maxBytes = MaxPackageBytes();
  // Renamed to the package's name only once its digest matches.
  request.sha256 = packageSha256;
  download_ = engine::HttpClient::Shared().Download(std::move(request));
}

void APKUpdatePanel::DownloadFailed(const std::string& why) {
  SetShowText(kDownloadFailed);
  engine::Log::Error("下载失败：" + why);
  if (NowUpdateBtn) NowUpdateBtn->SetActive(true);
  isDownloading = false;
}

void APKUpdatePanel::Untrusted(const std::string& why) {
  engine::Log::Error("安装失败: " + why);
  SetShowText(kInstallFailed);
  // The player may try again: another download may bring the right package.
  if (NowUpdateBtn) NowUpdateBtn->SetActive(true);
  isDownloading = false;
}

void APKUpdatePanel::Update() {
  if (download_) {
    targetFillAmount = download_->progress();
    if (download_->done()) OnDownloadDone();
  }
  if (_curFillAmount < targetFillAmount)
    SetJindu(std::min(targetFillAmount, _curFillAmount + engine::Time::deltaTime()));
  if (handOverIn_ > 0) {
    handOverIn_ -= engine::Time::deltaTime();
    if (handOverIn_ <= 0) {
      handOverIn_ = 0;
      HandOver();
    }
  }
}

void APKUpdatePanel::OnDownloadDone() {
  const engine::HttpDownloadOutcome outcome = download_->outcome();
  download_.reset();
  if (outcome.digestMismatch) {
    Untrusted(outcome.error);
    return;
  }
  if (!outcome.succeeded) {
    DownloadFailed(outcome.error);
    return;
  }
  verified_ = true;
  targetFillAmount = 1;
  SetShowText(kDownloaded);
  handOverIn_ = kInstallDelay;
}

void APKUpdatePanel::HandOver() {
  // The focus rule may have started the installer during the wait.
  if (isOKInstall) return;
  if (CheckInstallPermission()) InstallAPK(apkFilePath);
  else RequestInstallPermission();
}

int APKUpdatePanel::GetAndroidSDKInt() {
  // A host that cannot say (the desktop) counts as an old system: no permission to ask for,
  // and a plain file address.
  engine::HostResult<int> level = engine::HostBridge::Current().GetApiLevel();
  return level ? *level.value : 0;
}

bool APKUpdatePanel::CheckInstallPermission() {
  if (GetAndroidSDKInt() < 26) return true;
  engine::HostResult<bool> can = engine::HostBridge::Current().CanRequestPackageInstalls();
  // A failing query answers true: the installer itself then asks.
  return can ? *can.value : true;
}

void APKUpdatePanel::RequestInstallPermission() {
  engine::HostIntent intent;
  intent.action = engine::HostIntent::kManageUnknownAppSources;
  intent.data = "package:" + PackageName();
  engine::HostDone done = engine::HostBridge::Current().StartActivity(intent);
  if (!done) engine::Log::Error("跳转设置失败：" + done.error);
}

void APKUpdatePanel::InstallAPK(const std::string& path) {
  // Checked again at the hand-over: the file may have changed since it was downloaded.
  std::string why;
  std::optional<std::string> digest = engine::Sha256::OfFile(path, &why);
  if (!digest || !engine::Sha256::Same(*digest, packageSha256)) {
    std::error_code ec;
    if (digest) std::filesystem::remove(path, ec);
    verified_ = false;
    engine::Log::Error("安装失败: " + (digest ? path + " is not the package that was offered" : why));
    SetShowText(kInstallFailed);
    return;
  }
  engine::HostBridge& host = engine::HostBridge::Current();
  engine::HostIntent intent;
  intent.action = engine::HostIntent::kView;
  intent.type = engine::HostIntent::kPackageArchive;
  intent.file = path;
  if (GetAndroidSDKInt() >= 24) {
    engine::HostResult<std::string> uri = host.GetUriForFile(PackageName() + ".fileprovider", path);
    if (!uri) {
      engine::Log::Error("安装失败: " + uri.error);
      SetShowText(kInstallFailed);
      return;
    }
    intent.data = *uri.value;
    intent.flags |= engine::HostIntent::kGrantReadUriPermission;
  } else {
    intent.data = "file://" + path;
  }
  intent.flags |= engine::HostIntent::kActivityNewTask;
  engine::HostDone done = host.StartActivity(intent);
  if (done) {
    isOKInstall = true;
    return;
  }
  engine::Log::Error("安装失败: " + done.error);
  SetShowText(kInstallFailed);
}

void APKUpdatePanel::OnFocusGained() {
  if (isOKInstall) return;
  // Only the package this panel fetched and checked in this run: never a half-written file
  // or one left by an earlier update.
  if (!verified_ || download_) return;
  std::error_code ec;
  if (!std::filesystem::exists(apkFilePath, ec)) return;
  if (CheckInstallPermission()) InstallAPK(apkFilePath);
}

void APKUpdatePanel::Close() { engine::GameObject::Destroy(gameObject()); }

}  // namespace corvane
