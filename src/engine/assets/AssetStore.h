#pragma once
// Assets by address. An address is a path under one of the asset roots (the shipped
// `assets/` folder first, then the folder of assets the build makes). Asynchronous loads
// answer on the main thread in a later frame; a missing address never answers and logs one
// line, once: the store remembers it until a root, loader or address handler is added.
// Loaded assets stay cached for the process.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/CurrentInstance.h"

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string address;
};

class TextAsset : public Asset {
 public:
  std::string text;
};

// An object template (prefab) or a scene: a JSON object tree.
class TemplateAsset : public Asset {
 public:
  std::shared_ptr<const nlohmann::json> doc;
};

class SceneAsset : public TemplateAsset {};

class RawAsset : public Asset {
 public:
  std::string bytes;
};

class World;

class AssetStore : public CurrentInstance<AssetStore> {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& address)>;
  // Answers an address that is not a plain file (atlas sprites, say); null to pass.
  using AddressHandler = std::function<std::shared_ptr<Asset>(const std::string& address)>;
  using Answer = std::function<void(std::shared_ptr<Asset>)>;

  // Answers in the completion phase of `world`'s frames.
  explicit AssetStore(World& world);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  void AddRoot(const std::filesystem::path& root);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  std::optional<std::filesystem::path> Resolve(const std::string& address) const;

  // Loader by file extension (".png", or a compound one like ".skel.json": the longest
  // registered ending of the file name wins); the default ones cover templates, scenes and text.
  void RegisterLoader(const std::string& extension, Loader loader);
  // A loader every store gets (engine modules register theirs at start-up, before a store
  // exists); it is also added to the current store.
  static void RegisterDefaultLoader(const std::string& extension, Loader loader);
  void AddAddressHandler(AddressHandler handler);
  // Parts of the engine that need more than a loader (address handlers for atlas sprites)
  // install them on every store made after this call; adding one twice changes nothing.
  using Installer = void (*)(AssetStore&);
  static void AddInstaller(Installer installer);

  void LoadAsync(const std::string& address, Answer answer);
  // The same; `failed` runs instead of `answer`, in the frame the answer would have come, when
  // the asset is missing or unreadable (for callers that must tidy up after a failed load).
  void LoadAsync(const std::string& address, Answer answer, std::function<void()> failed);
  template <typename T>
  void LoadAsync(const std::string& address, std::function<void(std::shared_ptr<T>)> answer) {
    LoadAsync(address, [answer, address](std::shared_ptr<Asset> a) {
      auto t = std::dynamic_pointer_cast<T>(a);
      if (t) answer(t);
      else Report("Asset has another type than asked: " + address);
    });
  }
  // Null (and one log line) when missing.
  std::shared_ptr<Asset> LoadSync(const std::string& address);
  template <typename T>
  std::shared_ptr<T> LoadSync(const std::string& address) {
    return std::dynamic_pointer_cast<T>(LoadSync(address));
  }
  bool IsCached(const std::string& address) const { return cache_.count(address) > 0; }
  // Drops the store's copy of an address; whoever holds the asset keeps it.
  void Release(const std::string& address) { cache_.erase(address); }

  // Text resources packaged with the game, read synchronously by path; the extension may be
  // left out (".json", ".txt" and ".bytes" are tried).
  std::optional<std::string> LoadText(const std::string& path) const;

  // Runs the answers of requests made before this frame (called in the completion phase).
  void Pump();
  size_t pendingCount() const { return pending_.size(); }

 private:
  static void Report(const std::string& line);
  const Loader* FindLoader(const std::filesystem::path& file) const;
  std::shared_ptr<Asset> LoadUncached(const std::string& address, bool quiet);

  struct Pending {
    std::string address;
    Answer answer;
    int64_t frame;
    std::function<void()> failed;
  };
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, Loader> loaders_;
  std::vector<AddressHandler> handlers_;
  std::map<std::string, std::shared_ptr<Asset>> cache_;
  // Addresses found nowhere: a sound that does not ship is asked for at every hit of a fight.
  std::set<std::string> missing_;
  std::vector<Pending> pending_;
  World& world_;
  int systemId_ = 0;
};

}  // namespace engine
