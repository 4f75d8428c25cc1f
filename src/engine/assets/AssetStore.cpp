/*
 * Turns an address into a cached asset. Address handlers are asked first; then the roots are
 * searched in the order they were added, and the file goes to the loader with the longest matching
 * ending, or becomes a raw asset when no loader fits. Synchronous loads fill the cache and the set
 * of missing addresses, and queued requests go through that same path when Pump runs in a later
 * frame. Loaders and installers registered ahead of a store wait in process-wide lists, which the
 * constructor applies.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Built on first use, so code that registers during static initialisation finds the list whatever
// order the translation units start in.
std::vector<AssetStore::Installer>& Installers() {
  static std::vector<AssetStore::Installer> v;
  return v;
}

std::map<std::string, AssetStore::Loader>& DefaultLoaders() {
  static std::map<std::string, AssetStore::Loader> loaders;
  return loaders;
}

std::shared_ptr<Asset> LoadJsonTemplate(const std::filesystem::path& file, const std::string& address, bool scene) {
  auto text = ReadFile(file, FileKind::Asset);
  if (!text) {
    Log::Error("Asset cannot be read: " + text.error);
    return nullptr;
  }
  std::string why;
  auto doc = ParseJson(*text, &why, kMaxTemplateJsonDepth);
  if (!doc) {
    Log::Error("Asset is not valid JSON: " + address + " (" + why + ")");
    return nullptr;
  }
  std::shared_ptr<TemplateAsset> a = scene ? std::make_shared<SceneAsset>() : std::make_shared<TemplateAsset>();
  // Held as shared const data because objects built from it keep pointers to nodes inside the
  // document.
  a->doc = std::make_shared<const nlohmann::json>(std::move(*doc));
  return a;
}
}  // namespace

AssetStore::AssetStore(World& world) : world_(world) {
  RegisterLoader(".prefab", [](auto& f, auto& a) { return LoadJsonTemplate(f, a, false); });
  RegisterLoader(".scene", [](auto& f, auto& a) { return LoadJsonTemplate(f, a, true); });
  Loader text = [](const std::filesystem::path& f, const std::string&) -> std::shared_ptr<Asset> {
    auto t = ReadFile(f, FileKind::Asset);
    if (!t) {
      Log::Error("Asset cannot be read: " + t.error);
      return nullptr;
    }
    auto a = std::make_shared<TextAsset>();
    a->text = std::move(*t);
    return a;
  };
  for (const char* ext : {".json", ".txt", ".bytes", ""}) RegisterLoader(ext, text);
  // Runs after the built-in loaders, so a default loader for the same extension replaces the
  // built-in one. Installers come after both and see a store with all its loaders.
  for (auto& [ext, loader] : DefaultLoaders()) RegisterLoader(ext, loader);
  for (auto& install : Installers()) install(*this);
  systemId_ = world_.AddSystem(FramePhase::Completion, [this] { Pump(); });
}

// The system's callback holds `this`, so it must be gone before the store is. The world has to
// outlive the store.
AssetStore::~AssetStore() { world_.RemoveSystem(systemId_); }

void AssetStore::AddInstaller(Installer installer) {
  auto& v = Installers();
  if (std::find(v.begin(), v.end(), installer) == v.end()) v.push_back(installer);
}


void AssetStore::Report(const std::string& line) { Log::Warning(line); }

void AssetStore::AddRoot(const std::filesystem::path& root) {
  roots_.push_back(root);
  // An address that was missing may exist under the new root. Cached assets stay, so the new root
  // does not replace what is already loaded.
  missing_.clear();
}

std::optional<std::filesystem::path> AssetStore::Resolve(const std::string& address) const {
  // An absolute address would discard the root when joined to it, and ".." could climb out of it.
  // The test is on the text, so a name like "a..b.txt" is refused too.
  if (address.empty() || address.find("..") != std::string::npos || address[0] == '/') return std::nullopt;
  for (auto& r : roots_) {
    std::error_code ec;
    auto p = r / address;
    // The error code overload gives false instead of throwing when the path cannot be examined,
    // and the search goes on to the next root.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

void AssetStore::RegisterLoader(const std::string& extension, Loader loader) {
  loaders_[extension] = std::move(loader);
  missing_.clear();
}

void AssetStore::RegisterDefaultLoader(const std::string& extension, Loader loader) {
  DefaultLoaders()[extension] = loader;
  if (AssetStore* store = Find()) store->RegisterLoader(extension, std::move(loader));
}

// Returns a pointer into loaders_, null when nothing fits. For "hero.skel.json", ".json" matches
// first with length 5, then ".skel.json" replaces it with length 10; a shorter ending met later is
// skipped.
const AssetStore::Loader* AssetStore::FindLoader(const std::filesystem::path& file) const {
  const std::string name = file.filename().string();
  const Loader* best = nullptr;
  size_t bestLength = 0;
  for (auto& [ext, loader] : loaders_) {
    if (ext.empty() || ext.size() > name.size() || ext.size() < bestLength) continue;
    if (name.compare(name.size() - ext.size(), ext.size(), ext) != 0) continue;
    best = &loader;
    bestLength = ext.size();
  }
  if (best) return best;
  // A file without an extension takes the "" loader.
  if (file.extension().empty()) {
    auto it = loaders_.find("");
    if (it != loaders_.end()) return &it->second;
  }
  return nullptr;
}
void AssetStore::AddAddressHandler(AddressHandler handler) {
  handlers_.push_back(std::move(handler));
  missing_.clear();
}

// Only an address with no file behind it is remembered as missing. A file that cannot be read, or
// whose loader gives null, is tried again at the next request.
std::shared_ptr<Asset> AssetStore::LoadUncached(const std::string& address, bool quiet) {
  for (auto& h : handlers_)
    if (auto a = h(address)) return a;
  auto file = Resolve(address);
  if (!file) {
    if (!quiet) Log::Warning("Asset not found: " + address);
    missing_.insert(address);
    return nullptr;
  }
  const Loader* loader = FindLoader(*file);
  if (!loader) {
    auto raw = std::make_shared<RawAsset>();
    auto bytes = ReadFile(*file, FileKind::Asset);
    if (!bytes) {
      Log::Error("Asset cannot be read: " + bytes.error);
      return nullptr;
    }
    raw->bytes = std::move(*bytes);
    return raw;
  }
  auto a = (*loader)(*file, address);
  if (!a && !quiet) Log::Warning("Asset could not be loaded: " + address);
  return a;
}

std::shared_ptr<Asset> AssetStore::LoadSync(const std::string& address) {
  auto it = cache_.find(address);
  if (it != cache_.end()) return it->second;
  if (missing_.count(address)) return nullptr;
  auto a = LoadUncached(address, false);
  if (a) {
    a->address = address;
    cache_[address] = a;
  }
  return a;
}

void AssetStore::LoadAsync(const std::string& address, Answer answer) { LoadAsync(address, std::move(answer), {}); }

// The frame stamp keeps the answer out of the current frame, even when the asset is already
// cached.
void AssetStore::LoadAsync(const std::string& address, Answer answer, std::function<void()> failed) {
  int64_t frame = world_.frameCount();
  pending_.push_back({address, std::move(answer), frame, std::move(failed)});
}

// A request stamped 10 is kept while the frame count is 10 and answered once it is 11. The queue
// is split before any callback runs, because an answer may call LoadAsync and grow pending_; such
// a request waits for a later frame.
void AssetStore::Pump() {
  if (pending_.empty()) return;
  int64_t frame = world_.frameCount();
  std::vector<Pending> due, keep;
  for (auto& p : pending_) (p.frame < frame ? due : keep).push_back(std::move(p));
  pending_ = std::move(keep);
  for (auto& p : due) {
    auto a = LoadSync(p.address);
    if (!a) {
      // A missing asset never answers; only a caller that asked hears of the failure.
      if (p.failed) Guard("asset load failure", nullptr, [&] { p.failed(); });
      continue;
    }
    auto answer = std::move(p.answer);
    Guard("asset load answer", nullptr, [&] { answer(a); });
  }
}

// Reads the file afresh each time, without the cache, handlers or loaders. Each ending is tried in
// all roots before the next one, so "x" in the last root wins over "x.json" in the first. A file
// that exists but cannot be read ends the search.
std::optional<std::string> AssetStore::LoadText(const std::string& path) const {
  for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
    if (auto f = Resolve(path + ext)) {
      ReadResult text = ReadFile(*f, FileKind::Asset);
      if (!text) {
        Log::Error("Asset cannot be read: " + text.error);
        return std::nullopt;
      }
      return std::move(text.bytes);
    }
  }
  return std::nullopt;
}

std::shared_ptr<Asset> LoadAssetForField(const std::string& address, ResolveContext& ctx) {
  if (!AssetStore::Exists()) {
    ctx.Error("no asset store for \"" + address + "\"");
    return nullptr;
  }
  auto a = AssetStore::Current().LoadSync(address);
  if (!a) ctx.Error("asset \"" + address + "\" not found");
  return a;
}

}  // namespace engine
