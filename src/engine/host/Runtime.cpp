#include "engine/host/Runtime.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Layers.h"
#include "engine/render/RenderSystem.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/Screen.h"

namespace engine {
Runtime::Runtime(const Options& options) : options_(options) {
  assetsDir_ = options.assetsDir.empty() ? std::filesystem::path(WUXIA_ASSETS_DIR) : std::filesystem::path(options.assetsDir);
  settings_.LoadBase(assetsDir_ / "settings.json");
  if (!options.settingsFile.empty() && !settings_.Merge(options.settingsFile))
    refusals_.push_back("the settings file " + options.settingsFile + " cannot be used");
  settings_.MakeCurrent();
  CheckStartSettings();

  Device::SetDataDir(options.dataDir.empty() ? Device::DefaultDataDir() : std::filesystem::path(options.dataDir));
  OpenDataFolder();
  prefs_.MakeCurrent();

  if (options.seed) Random::Seed(*options.seed);

  Screen::SetSize(options.width, options.height);
  world_ = std::make_unique<World>();
  assets_ = std::make_unique<AssetStore>();
  events_ = std::make_unique<EventSystem>();
  assets_->AddRoot(assetsDir_);
  // The build writes generated assets (the merged configuration) beside the build tree.
  std::filesystem::path gen = settings_.GetString("generatedAssets", WUXIA_GEN_ASSETS_DIR);
  if (!gen.empty()) assets_->AddRoot(gen);
  render_ = std::make_unique<RenderSystem>(*world_);
}

Runtime::~Runtime() {
  Shutdown();
  render_.reset();
  events_.reset();
  assets_.reset();
  world_.reset();
}

// Settings the engine itself cannot run with refuse the start, as a bad save key does.
void Runtime::CheckStartSettings() {
  if (auto why = HttpClient::CheckSettings(settings_)) refusals_.push_back(*why);
}

// A refused run leaves the data folder as it is; otherwise it holds the folder for the run.
void Runtime::OpenDataFolder() {
  if (!refusals_.empty()) return;
  const std::filesystem::path& dir = Device::DataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Cannot create the data folder " + dir.string() + ": " + ec.message());
  std::string why;
  if (!dataLock_.Acquire(dir, &why)) {
    refusals_.push_back(why);
    return;
  }
  RemoveStaleTemporaries(dir);
  prefs_.Open(dir / "prefs.json");
}

bool Runtime::Boot() {
  if (!refusals_.empty()) {
    for (const std::string& why : refusals_) Log::Error("Start refused: " + why);
    return false;
  }
  // A layer's start-up refuses the start by throwing (a setting it cannot accept, say).
  for (const LayerInfo& layer : Layers::All()) {
    if (!layer.startup) continue;
    try {
      layer.startup(*this);
    } catch (const std::exception& e) {
      Log::Error(std::string("Start refused: ") + e.what());
      return false;
    }
  }
  std::string boot = settings_.GetString("bootScene", "EnterScene");
  std::string address = SceneManager::AddressOf(boot);
  if (!SceneManager::LoadSceneNow(address)) {
    Log::Error("Boot scene could not be loaded: " + boot + " (" + address + ")");
    return false;
  }
  return true;
}

void Runtime::Shutdown() {
  if (world_) world_->Shutdown();
}

}  // namespace engine
