#pragma once
// Everything one run of the engine needs, created in order: settings, data folder,
// preferences, random seed, world, asset store, drawing. The host and the test harness own one.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/host/Options.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RenderSystem;

class Runtime {
 public:
  explicit Runtime(const Options& options);
  ~Runtime();

  World& world() { return *world_; }
  AssetStore& assets() { return *assets_; }
  EventSystem& events() { return *events_; }
  Settings& settings() { return settings_; }
  Prefs& prefs() { return prefs_; }
  const Options& options() const { return options_; }
  Options& mutableOptions() { return options_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  // Drawing at the end of each frame (headless until a window host sets a renderer).
  RenderSystem& render() { return *render_; }

  // Runs the start-up of every registered layer in layer order (engine::Layers), then loads
  // the boot scene (settings "bootScene", "EnterScene" by default) by name. False when the
  // start is refused (see startRefusals), a layer's start-up throws, or the scene cannot be
  // loaded.
  bool Boot();
  void Step(float dt) { world_->Tick(dt); }
  // Orderly end: shutdown hooks (pending saves) run once.
  void Shutdown();

  // Why this run may not start, found while the context was built: a --settings file that
  // cannot be used, a setting out of range, a data folder another game holds. Boot reports
  // each and answers false.
  const std::vector<std::string>& startRefusals() const { return refusals_; }

 private:
  void CheckStartSettings();
  void OpenDataFolder();
  std::vector<std::string> refusals_;
  DataFolderLock dataLock_;
  Options options_;
  std::filesystem::path assetsDir_;
  Settings settings_;
  Prefs prefs_;
  std::unique_ptr<World> world_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<EventSystem> events_;
};

}  // namespace engine
