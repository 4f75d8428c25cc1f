/*
 * Loads files from the device's data folder as textures, sprites, text or audio, and templates
 * from the asset store. The file loaders share RequestFile, which checks the name, sends a file
 * URL through the HTTP client and passes the bytes to a loader-specific step that builds the
 * result. Failures on these paths do not reach the caller's callback, so a caller must not wait on
 * it. Templates are also counted by name, and each counted load needs one ReleaseHandeFromName.
 */
#include "core/WinLoadManager.h"

#include <cctype>
#include <filesystem>

#include "core/GlobalFunc.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

engine::Ref<WinLoadManager> WinLoadManager::_instance;

REGISTER_COMPONENT(WinLoadManager, engine::Component) {}

WinLoadManager* WinLoadManager::Instance() {
  // The component is added to the host object on first use, and again if the earlier one is gone.
  // Without a host the result is null, so callers must check it.
  if (!_instance) {
    engine::GameObject* host = engine::GameObject::Find("PlatformAddin");
    if (!host) return nullptr;
    _instance = host->AddComponent<WinLoadManager>();
  }
  return _instance.get();
}

std::string WinLoadManager::GetDataPath() { return engine::Device::DataDir().string() + "/"; }

WinLoadManager::AudioType WinLoadManager::AudioTypeOf(const std::string& path) {
  // Only all-lower or all-upper endings match; a name such as "a.Wav" is Unknown and its bytes are
  // passed on undecoded.
  if (path.ends_with(".wav") || path.ends_with(".WAV")) return AudioType::WAV;
  if (path.ends_with(".mp3") || path.ends_with(".MP3")) return AudioType::MPEG;
  return AudioType::Unknown;
}

bool WinLoadManager::IsNameInDataFolder(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  // Whole path parts are compared, so "a..b" passes while "sub/../x" is refused even though it
  // would end up inside the folder.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

std::string WinLoadManager::FileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // The byte must be unsigned: a negative char would break both isalnum and the hex index. A
  // space, 0x20, becomes "%20", and text beyond ASCII is escaped byte by byte.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

void WinLoadManager::RequestFile(const std::string& name, std::function<void(std::string&&, const std::string&)> done) {
  if (!IsNameInDataFolder(name)) {
    engine::Log::Warning("WinLoadManager: refused the file name \"" + name + "\" (not inside the data folder)");
    return;
  }
  const std::string path = GetDataPath() + name;
  engine::HttpRequest req;
  req.url = FileUrl(path);
  req.allowFile = true;
  // The response may arrive after the manager is destroyed; the reference lets the handler notice
  // that and drop the result.
  engine::Ref<WinLoadManager> self(this);
  engine::HttpClient::Shared().Send(std::move(req), [self, path, done](engine::HttpResponse r) {
    if (!self) return;
    if (!r.Succeeded()) {
      GlobalFunc::Log("path:" + path + " No Find");
      return;
    }
    done(std::move(r.body), path);
  });
}

namespace {
// A file that is no picture is a failed request.
std::shared_ptr<engine::Texture2D> Picture(std::string&& bytes, const std::string& path) {
  auto t = engine::Texture2D::FromBytes(std::move(bytes), path);
  if (!t) GlobalFunc::Log("path:" + path + " is not a picture");
  return t;
}
}  // namespace

void WinLoadManager::LoadTexture(const std::string& name, TextureCall callBack) {
  RequestFile(name, [callBack](std::string&& bytes, const std::string& path) {
    if (auto t = Picture(std::move(bytes), path); t && callBack) callBack(t);
  });
}

void WinLoadManager::LoadSprite(const std::string& name, SpriteCall callBack) {
  RequestFile(name, [callBack](std::string&& bytes, const std::string& path) {
    if (auto t = Picture(std::move(bytes), path); t && callBack) callBack(t->WholeSprite());
  });
}

void WinLoadManager::LoadJson(const std::string& name, TextCall callBack) {
  RequestFile(name, [callBack](std::string&& bytes, const std::string&) {
    if (callBack) callBack(bytes);
  });
}

void WinLoadManager::LoadAudioClip(const std::string& name,
                                   std::function<void(std::shared_ptr<engine::AudioClip>)> callBack) {
  RequestFile(name, [callBack](std::string&& bytes, const std::string& path) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->address = path;
    // The clip is named after the file without folder or ending: "music/bgm.wav" gives "bgm".
    clip->name = std::filesystem::path(path).stem().string();
    switch (AudioTypeOf(path)) {
      case AudioType::WAV: {
        std::string error;
        if (!engine::AudioClip::ReadWav(bytes, *clip, error)) {
          GlobalFunc::Log("path:" + path + " " + error);
          return;
        }
        break;
      }
      case AudioType::MPEG: engine::AudioClip::ReadMp3(bytes, *clip); break;
      case AudioType::Unknown: break;  // no type: the bytes as they are
    }
    // The bytes move into the clip only after the readers above have used them; moving them
    // earlier would leave nothing to read.
    clip->bytes = std::move(bytes);
    if (callBack) callBack(clip);
  });
}

void WinLoadManager::LoadTemplate(const std::string& name,
                                  std::function<void(std::shared_ptr<engine::TemplateAsset>)> callBack) {
  if (!engine::AssetStore::Exists()) return;
  engine::Ref<WinLoadManager> self(this);
  engine::AssetStore::Current().LoadAsync(name, [self, name, callBack](std::shared_ptr<engine::Asset> a) {
    auto t = std::dynamic_pointer_cast<engine::TemplateAsset>(a);
    if (!self || !t) return;
    // The load is counted before the callback runs, so the callback may already release the name.
    self->SaveHandleCache(name, t);
    if (callBack) callBack(t);
  });
}

void WinLoadManager::SaveHandleCache(const std::string& name, std::shared_ptr<engine::Asset> handle) {
  // A repeated load keeps the first handle and only raises the count; two loads leave one handle
  // with count 2.
  _handelCacheDic.try_emplace(name, std::move(handle));
  _handelCacheCntDic[name] += 1;
}

void WinLoadManager::ReleaseHandeFromName(const std::string& name) {
  auto cnt = _handelCacheCntDic.find(name);
  // A release with no counted load clears any leftovers and does not call the store, so an extra
  // release is harmless to the count.
  if (cnt == _handelCacheCntDic.end() || cnt->second <= 0) {
    _handelCacheCntDic.erase(name);
    _handelCacheDic.erase(name);
    return;
  }
  // The cached handle is shared by every load counted: it goes back to the store only with
  // the last of them.
  cnt->second -= 1;
  if (cnt->second > 0) return;
  _handelCacheCntDic.erase(cnt);
  // The store is told only if a handle was really cached and the store still exists. After two
  // loads, the first release leaves count 1 and returns above; the second arrives here.
  if (_handelCacheDic.erase(name) && engine::AssetStore::Exists()) engine::AssetStore::Current().Release(name);
}
