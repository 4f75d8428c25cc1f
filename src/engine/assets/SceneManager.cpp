/*
 * Loads scene templates through the asset store and swaps them into the current world: at once, at
 * the end of the frame, or when an asynchronous load is ready and activation is wanted. The state
 * of an asynchronous load lives in a shared operation that becomes done, then activated. Every
 * route ends in Swap.
 */
#include "engine/assets/SceneManager.h"

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"

namespace engine {
// On a finished load the function runs at once, inside this call; otherwise it waits for the load.
void SceneLoadOp::OnCompleted(std::function<void(SceneLoadOp&)> fn) {
  if (done_) {
    fn(*this);
    return;
  }
  completed_.push_back(std::move(fn));
}

void SceneLoadOp::Activate() {
  if (activationRequested_) return;
  activationRequested_ = true;
  if (!done_) return;  // activates as soon as it is ready
  auto asset = asset_;
  // The callback shares ownership of the operation, so the swap still happens if the caller has
  // dropped its handle.
  World::Current().AtEndOfFrame([self = shared_from_this(), asset] {
    SceneManager::Swap(asset);
    self->activated_ = true;
  });
}

// "Town" becomes "Scenes/Town.scene" unless the settings hold an entry "scenes.Town".
std::string SceneManager::AddressOf(const std::string& name) {
  return Settings::Current().GetString("scenes." + name, "Scenes/" + name + ".scene");
}

const std::string& SceneManager::ActiveSceneName() { return World::Current().activeSceneName(); }

void SceneManager::Swap(const std::shared_ptr<TemplateAsset>& asset) {
  World& world = World::Current();
  world.ReplaceScene([&] {
    BuildScene(*asset);
    // The address "Scenes/Town.scene" gives the name "Town".
    world.SetActiveSceneName(std::filesystem::path(asset->address).stem().string());
  });
}

bool SceneManager::LoadScene(const std::string& name) {
  std::string address = AddressOf(name);
  auto asset = AssetStore::Current().LoadSync<TemplateAsset>(address);
  if (!asset) {
    Log::Error("Scene not in the boot list or unreadable: " + name);
    return false;
  }
  // The old scene stays until the frame ends; true means only that the swap is queued.
  World::Current().AtEndOfFrame([asset] { Swap(asset); });
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& address) {
  auto asset = AssetStore::Current().LoadSync<TemplateAsset>(address);
  if (!asset) return false;
  Swap(asset);
  return true;
}

SceneLoadHandle SceneManager::LoadSceneAsync(const std::string& address, bool activateOnLoad) {
  auto op = std::make_shared<SceneLoadOp>();
  op->address_ = address;
  op->activateOnLoad_ = activateOnLoad;
  AssetStore::Current().LoadAsync(address, [op](std::shared_ptr<Asset> a) {
    auto t = std::dynamic_pointer_cast<TemplateAsset>(a);
    if (!t) {
      Log::Error("Not a scene: " + op->address_);
      return;
    }
    op->asset_ = t;
    op->done_ = true;
    // The list is moved out first, so a handler that calls OnCompleted does not disturb the loop.
    auto handlers = std::move(op->completed_);
    for (auto& h : handlers) Guard("scene load completion", nullptr, [&] { h(*op); });
    if (op->activateOnLoad_ || op->activationRequested_) {
      // Activate returns early while this flag is set, so a request made before the load finished
      // must be cleared to go through now.
      op->activationRequested_ = false;
      op->Activate();
    }
  });
  return op;
}

}  // namespace engine
