#include "channel/Chuanshanjia.h"

#include <cctype>

#include "core/EventManager.h"
#include "core/WinLoadManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"

namespace corvane {
namespace {

// "file:ASSET" becomes the file address of that file of the installed assets; every other
// address stays as it is.
std::string ResolveFileLink(const std::string& link) {
  if (!link.starts_with("file:") || link.starts_with("file://")) return link;
  const std::string address = link.substr(5);
  engine::AssetStore* store = engine::AssetStore::Find();
  std::optional<std::filesystem::path> file = store ? store->Resolve(address) : std::nullopt;
  if (!file) {
    engine::Log::Warning("The page " + address + " is not among the installed assets");
    return "";
  }
  return WinLoadManager::FileUrl(std::filesystem::absolute(*file).lexically_normal().string());
}

}  // namespace

Chuanshanjia::Chuanshanjia()
    : Chuanshanjia(ChannelTable::FromSettings(engine::Settings::Current()), engine::Device::DataDir(),
                   ChannelWeb::FromSettings(engine::Settings::Current())) {}

Chuanshanjia::Chuanshanjia(const ChannelTable& table, std::filesystem::path dataDir)
    : Chuanshanjia(table, std::move(dataDir), ChannelWeb()) {}

Chuanshanjia::~Chuanshanjia() = default;

Chuanshanjia::Chuanshanjia(const ChannelTable& table, std::filesystem::path dataDir, ChannelWeb web)
    : dataDir_(std::move(dataDir)), web_(std::move(web)) {
  channel = static_cast<ChannelEnum>(table.channel);
  channel_bi = static_cast<Channel_BI>(table.channelBi);
  // A second layer in one process (tests) must not see the columns of the first.
  ClearChannelColumns();
  ClearAdvertState();
  const ChannelColumns& c = table.columns;
  AppKey = c.AppKey;
  AppId = c.AppId;
  RankAppKey = c.RankAppKey;
  AdsCodeId = c.AdsCodeId;
  GroMoreId = c.GroMoreId;
  privacyURL = ResolveFileLink(c.privacyURL);
  userURL = ResolveFileLink(c.userURL);
}

void Chuanshanjia::ClearChannelColumns() {
  AppId.clear();
  AdsCodeId.clear();
  GroMoreId.clear();
  privacyURL.clear();
  userURL.clear();
}

void Chuanshanjia::TianjiaZhuomian() {
  isTianjiaZhuomian = true;
  EventManager::Instance().EventTrigger(CV_EventType::FlushGetAwardTianjiaZhuomian, "", "", "");
}

void Chuanshanjia::GameEnterOk() {
  StartCheck = 0.05f;
  engine::Time::SetTargetFrameRate(60);
  isEnterGameScene = true;
}

void Chuanshanjia::Log(const std::string& str) { engine::Log::Debug(str); }

// The layer keeps no cloud copy: every document lives only in its file.
void Chuanshanjia::SaveCloudCacahe(bool, bool) {
  if (!isEnterGameScene) engine::Log::Debug("SaveCloudCacahe !isEnterGameScene");
}

}  // namespace corvane
