/*
 * Builds, starts and takes down one run of the engine. The constructor reads the settings, claims
 * the data folder, creates the services in order of dependence and makes them current last.
 * Problems found on the way are collected as refusals instead of thrown, and Boot reports them
 * before it starts the layers and loads the first scene. The destructor undoes all this in
 * reverse, with the services still current while the objects go.
 */
#include "engine/host/Runtime.h"

#include <nlohmann/json.hpp>

#include "engine/ads/DesktopAdSdk.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Layers.h"
#include "engine/render/BlurService.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

// One scope for each service, held together so that a single reset ends them all. Members are
// destroyed in reverse order, so the scopes close in the opposite order to their opening.
struct Runtime::Currents {
  CurrentScope<Runtime> runtime;
  CurrentScope<Settings> settings;
  CurrentScope<Prefs> prefs;
  CurrentScope<World> world;
  CurrentScope<AssetStore> assets;
  CurrentScope<EventSystem> events;
  CurrentScope<Input> input;
  CurrentScope<AppEvents> appEvents;
  CurrentScope<HostBridge> host;
  CurrentScope<AdSdk> ads;
  CurrentScope<TweenManager> tweens;
  CurrentScope<AnimationSystem> animations;
  CurrentScope<AudioSystem> audio;
  CurrentScope<RenderPipelineAsset> pipeline;
  CurrentScope<BlurService> blur;
  CurrentScope<ImmediateGui> gui;
  CurrentScope<Renderer> renderer;
};

Runtime::Runtime(const Options& options) : options_(options) {
  assetsDir_ = options.assetsDir.empty() ? std::filesystem::path(WUXIA_ASSETS_DIR) : std::filesystem::path(options.assetsDir);
  settings_.LoadBase(assetsDir_ / "settings.json");
  // A settings file is merged only when the command line names one. If that fails, the run is
  // refused rather than started on the base settings alone.
  if (!options.settingsFile.empty() && !settings_.Merge(options.settingsFile))
    refusals_.push_back("the settings file " + options.settingsFile + " cannot be used");
  // Must come after the merge, so that it judges the final values, and before the data folder is
  // opened, as a refusal keeps that folder untouched.
  CheckStartSettings();

  dataDir_ = options.dataDir.empty() ? Device::DefaultDataDir() : std::filesystem::path(options.dataDir);
  OpenDataFolder();

  // Any given seed counts, 0 included. It is set before the services are built, so numbers they
  // draw from the shared generator would already follow it.
  if (options.seed) Random::Seed(*options.seed);

  Screen::SetSize(options.width, options.height);
  // The world comes first because many of the services below keep to it by reference; the tweens
  // likewise precede the animation system that takes them.
  world_ = std::make_unique<World>();
  assets_ = std::make_unique<AssetStore>(*world_);
  assets_->AddRoot(assetsDir_);
  // The build writes generated assets (the merged configuration) beside the build tree.
  std::filesystem::path gen = settings_.GetString("generatedAssets", WUXIA_GEN_ASSETS_DIR);
  if (!gen.empty()) assets_->AddRoot(gen);
  events_ = std::make_unique<EventSystem>(*world_);
  input_ = std::make_unique<Input>();
  appEvents_ = std::make_unique<AppEvents>();
  host_ = std::make_unique<DesktopHostBridge>("/etc/machine-id", !options.headless);
  ads_ = std::make_unique<DesktopAdSdk>(*world_, !options.headless);
  tweens_ = std::make_unique<TweenManager>(*world_);
  animations_ = std::make_unique<AnimationSystem>(*world_, *tweens_);
  audio_ = std::make_unique<AudioSystem>();
  pipeline_ = std::make_unique<RenderPipelineAsset>();
  // Without renderer data the grab pass of the backdrops is placed with its defaults (no
  // interface camera named: backdrops then show whatever the cache holds).
  if (const nlohmann::json* data = settings_.Find("render.rendererData")) {
    pipeline_->renderer().Load(*data);
  } else {
    pipeline_->renderer().Load(nlohmann::json{{"features", nlohmann::json::array({{{"type", "UIGrabPassFeature"}}})}});
  }
  blur_ = std::make_unique<BlurService>();
  gui_ = std::make_unique<ImmediateGui>();
  headless_ = std::make_unique<HeadlessRenderer>();
  render_ = std::make_unique<RenderSystem>(*world_);
  // Has to be last: it dereferences the services created above.
  MakeCurrent();
}

void Runtime::MakeCurrent() {
  // Remembered before it is overwritten, so that the destructor can give an enclosing run its
  // folder back.
  previousDataDir_ = Device::FindDataDir();
  Device::SetDataDir(dataDir_);
  // The entries fill the members of Currents by position, so a new service goes to the same place
  // in both lists.
  currents_.reset(new Currents{
      CurrentScope<Runtime>(*this), CurrentScope<Settings>(settings_), CurrentScope<Prefs>(prefs_),
      CurrentScope<World>(*world_), CurrentScope<AssetStore>(*assets_), CurrentScope<EventSystem>(*events_),
      CurrentScope<Input>(*input_), CurrentScope<AppEvents>(*appEvents_), CurrentScope<HostBridge>(*host_),
      CurrentScope<AdSdk>(*ads_),
      CurrentScope<TweenManager>(*tweens_),
      CurrentScope<AnimationSystem>(*animations_), CurrentScope<AudioSystem>(*audio_),
      CurrentScope<RenderPipelineAsset>(*pipeline_), CurrentScope<BlurService>(*blur_),
      CurrentScope<ImmediateGui>(*gui_),       CurrentScope<Renderer>(*headless_)});
}

Runtime::~Runtime() {
  // Does nothing new for a run that the game loop already shut down; it covers a boot that failed
  // and a Runtime used without the loop.
  Shutdown();
  // The objects go first, while every service they may call in their last hooks is there.
  world_->Clear();
  // This scope was opened on top of those in currents_, so it has to close before them.
  windowRenderer_.reset();
  currents_.reset();
  Device::SetDataDir(previousDataDir_);
  // The services go in the reverse of their creation, the world last, since others were given a
  // reference to it. The data folder lock is a member and outlives this body, so it covers the
  // saves made in Shutdown.
  render_.reset();
  headless_.reset();
  gui_.reset();
  blur_.reset();
  pipeline_.reset();
  audio_.reset();
  animations_.reset();
  tweens_.reset();
  ads_.reset();
  host_.reset();
  appEvents_.reset();
  input_.reset();
  events_.reset();
  assets_.reset();
  world_.reset();
}

void Runtime::UseRenderer(Renderer* renderer) {
  // The old scope ends before a new one begins, so they never stack. With null, the headless
  // renderer's scope in currents_ is what remains.
  windowRenderer_.reset();
  if (renderer) windowRenderer_.emplace(*renderer);
}

void Runtime::Step(float dt) { world_->Tick(dt); }

// Settings the engine itself cannot run with refuse the start, as a bad save key does.
void Runtime::CheckStartSettings() {
  if (auto why = HttpClient::CheckSettings(settings_)) refusals_.push_back(*why);
}

// A refused run leaves the data folder as it is; otherwise it holds the folder for the run.
void Runtime::OpenDataFolder() {
  if (!refusals_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  // Only logged; whether the run may start is decided by the lock below.
  if (ec) Log::Error("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
  std::string why;
  if (!dataLock_.Acquire(dataDir_, &why)) {
    refusals_.push_back(why);
    return;
  }
  // Only after the lock is held: before that, the temporaries could belong to another running game
  // that is still writing them.
  RemoveStaleTemporaries(dataDir_);
  prefs_.Open(dataDir_ / "prefs.json");
}

bool Runtime::Boot() {
  // Every reason is logged, not just the first, so one start shows all that needs changing.
  if (!refusals_.empty()) {
    for (const std::string& why : refusals_) Log::Error("Start refused: " + why);
    return false;
  }
  // A layer's start-up refuses the start by throwing (a setting it cannot accept, say).
  for (const LayerInfo& layer : Layers::All()) {
    if (!layer.startup) continue;
    try {
      // Layers started before the one that throws are not undone here.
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
  // Loading can succeed and still leave the world marked as failed, so this is asked separately.
  if (world_->failed()) {
    Log::Error(FailureLine());
    return false;
  }
  return true;
}

std::string Runtime::FailureLine() const {
  return "The game stops: its content names what this build does not register (" + world_->failure() + ")";
}

void Runtime::Shutdown() {
  // The game loop and the destructor both come here, so World::Shutdown has to bear a second call.
  if (world_) world_->Shutdown();
}

}  // namespace engine
