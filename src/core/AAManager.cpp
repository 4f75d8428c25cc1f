/*
 * Loads assets by address through the engine's store and answers repeated requests from a cache.
 * The typed loaders add the path prefix where needed, call Load, and cast the result before
 * calling back. Load first tries the cache, then the store, and saves a finished asset before
 * passing it on. The single instance lives in Slot and may be dropped while a load runs.
 */
#include "core/AAManager.h"

namespace {
std::unique_ptr<AAManager>& Slot() {
  static std::unique_ptr<AAManager> instance;
  return instance;
}
const std::string kRoot = "AddressResources/";
}  // namespace

AAManager& AAManager::Instance() {
  auto& s = Slot();
  if (!s) s.reset(new AAManager());
  return *s;
}

// Does not create the manager, unlike Instance, so a finished load can tell that it was dropped.
bool AAManager::HasInstance() { return Slot() != nullptr; }
void AAManager::ResetInstance() { Slot().reset(); }

void AAManager::Load(const std::string& address, AssetCall callBack, std::function<void()> failCall) {
  auto it = _handelCacheDic.find(address);
  if (it != _handelCacheDic.end()) {
    // Runs before Load returns, so callers must be ready for the answer at once. Cache hits do not
    // raise the load count.
    if (callBack) callBack(it->second);
    return;
  }
  if (!engine::AssetStore::Exists()) {
    if (failCall) failCall();
    return;
  }
  // The callback does not capture this, because ResetInstance may destroy the object before the
  // load ends.
  engine::AssetStore::Current().LoadAsync(
      address,
      [address, callBack, failCall](std::shared_ptr<engine::Asset> asset) {
        // The loader may have been replaced while the load ran; the answer goes to the live one.
        if (!asset || !HasInstance()) {
          if (failCall) failCall();
          return;
        }
        // Saved before the callback, so a request for the same address made inside it already
        // finds the cache filled.
        Instance().SaveHandleCache(address, asset);
        if (callBack) callBack(asset);
      },
      failCall);
}

// An asset of another kind than asked for counts as a failed load.
void AAManager::LoadTexture(const std::string& name, TextureCall callBack) {
  Load(kRoot + "Texture/" + name, [callBack](std::shared_ptr<engine::Asset> a) {
    if (auto t = std::dynamic_pointer_cast<engine::Texture>(a); t && callBack) callBack(t);
  });
}

void AAManager::LoadSprite(const std::string& name, SpriteCall callBack) {
  Load(kRoot + "Texture/" + name, [callBack](std::shared_ptr<engine::Asset> a) {
    std::shared_ptr<engine::Sprite> s = std::dynamic_pointer_cast<engine::Sprite>(a);
    // A plain picture is not a Sprite, so the first cast fails and the whole texture is wrapped as
    // one.
    if (!s)
      if (auto t = std::dynamic_pointer_cast<engine::Texture2D>(a)) s = t->WholeSprite();
    if (s && callBack) callBack(s);
  });
}
void AAManager::LoadAudioClip(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack) {
  Load(kRoot + name, [callBack](std::shared_ptr<engine::Asset> a) {
    if (auto c = std::dynamic_pointer_cast<engine::AudioClip>(a); c && callBack) callBack(c);
  });
}

void AAManager::LoadTemplate(const std::string& name, std::function<void(std::shared_ptr<engine::TemplateAsset>)> callBack,
                             std::function<void()> failCall) {
  Load(
      name,
      [callBack, failCall](std::shared_ptr<engine::Asset> a) {
        // Anything but a template at a template address is a failed load.
        auto t = std::dynamic_pointer_cast<engine::TemplateAsset>(a);
        // The asset is already cached by now, so asking for this address again fails at once
        // without a new load.
        if (!t) {
          if (failCall) failCall();
        } else if (callBack) {
          callBack(t);
        }
      },
      failCall);
}

void AAManager::SaveHandleCache(const std::string& name, std::shared_ptr<engine::Asset> handle) {
  // Two requests made before the first finishes both reach the store: the cache keeps the first
  // result and the count becomes 2.
  _handelCacheDic.try_emplace(name, std::move(handle));
  _handelCacheCntDic[name] += 1;
}
