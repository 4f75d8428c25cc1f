#include "engine/host/Runtime.h"

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Layers.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"

namespace engine {
Runtime::Runtime(const Options& options) : options_(options) {
  assetsDir_ = options.assetsDir.empty() ? std::filesystem::path(WUXIA_ASSETS_DIR) : std::filesystem::path(options.assetsDir);
  settings_.LoadBase(assetsDir_ / "settings.json");
  if (!options.settingsFile.empty()) settings_.Merge(options.settingsFile);
  settings_.MakeCurrent();

  Device::SetDataDir(options.dataDir.empty() ? Device::DefaultDataDir() : std::filesystem::path(options.dataDir));
  std::error_code ec;
  std::filesystem::create_directories(Device::DataDir(), ec);
  if (ec) Log::Error("Cannot create the data folder " + Device::DataDir().string() + ": " + ec.message());
  prefs_.Open(Device::DataDir() / "prefs.json");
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

bool Runtime::Boot() {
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
