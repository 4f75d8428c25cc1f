#pragma once
// One run of the engine. It owns every per-run service (settings, data folder, preferences,
// world, asset store, event system, input, application events, the host bridge, the advertising
// SDK, tweens, animations, audio,
// render pipeline values, blurred backdrops, the immediate-mode GUI's drawers, renderer and
// drawing) and makes them current in one place (MakeCurrent) for as long as it lives; the
// previous run's come back when it ends (runs nest in tests). Outside a run, asking for any
// of them throws NoActiveRun. The host and the test harness own one.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/host/Options.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"

namespace engine {

class AdSdk;
class AnimationSystem;
class AppEvents;
class AssetStore;
class AudioSystem;
class BlurService;
class EventSystem;
class HostBridge;
class ImmediateGui;
class Input;
class RenderPipelineAsset;
class RenderSystem;
class Renderer;
class TweenManager;
class World;

class Runtime : public CurrentInstance<Runtime> {
 public:
  explicit Runtime(const Options& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  World& world() { return *world_; }
  AssetStore& assets() { return *assets_; }
  EventSystem& events() { return *events_; }
  Settings& settings() { return settings_; }
  Prefs& prefs() { return prefs_; }
  AudioSystem& audio() { return *audio_; }
  TweenManager& tweens() { return *tweens_; }
  AnimationSystem& animations() { return *animations_; }
  RenderPipelineAsset& pipeline() { return *pipeline_; }
  const Options& options() const { return options_; }
  Options& mutableOptions() { return options_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Drawing at the end of each frame, into the current renderer.
  RenderSystem& render() { return *render_; }
  // The window's renderer while a window host draws; null gives the run's headless one back.
  void UseRenderer(Renderer* renderer);

  // Runs the start-up of every registered layer in layer order (engine::Layers), then loads
  // the boot scene (settings "bootScene", "EnterScene" by default) by name. False when the
  // start is refused (see startRefusals), a layer's start-up throws, or the scene cannot be
  // loaded.
  bool Boot();
  void Step(float dt);
  // Orderly end: shutdown hooks (pending saves) run once.
  void Shutdown();
  // The error line of a run whose world failed (World::Fail).
  std::string FailureLine() const;

  // Why this run may not start, found while the context was built: a --settings file that
  // cannot be used, a setting out of range, a data folder another game holds. Boot reports
  // each and answers false.
  const std::vector<std::string>& startRefusals() const { return refusals_; }

 private:
  struct Currents;
  // The one place that makes the services current.
  void MakeCurrent();

  void CheckStartSettings();
  void OpenDataFolder();
  std::vector<std::string> refusals_;
  DataFolderLock dataLock_;
  Options options_;
  std::filesystem::path assetsDir_, dataDir_, previousDataDir_;
  Settings settings_;
  Prefs prefs_;
  std::unique_ptr<World> world_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AppEvents> appEvents_;
  std::unique_ptr<HostBridge> host_;
  std::unique_ptr<AdSdk> ads_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<AnimationSystem> animations_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderPipelineAsset> pipeline_;
  std::unique_ptr<BlurService> blur_;
  std::unique_ptr<ImmediateGui> gui_;
  std::unique_ptr<Renderer> headless_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<Currents> currents_;
  std::optional<CurrentScope<Renderer>> windowRenderer_;
};

}  // namespace engine
