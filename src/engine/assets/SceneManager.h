#pragma once
// Scene loading. Scenes of the boot list are loaded by name (settings "scenes": name ->
// address); any scene can be loaded asynchronously by address. Loading in single mode
// replaces every scene object that is not persistent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TemplateAsset;

class SceneLoadOp : public std::enable_shared_from_this<SceneLoadOp> {
 public:
  const std::string& address() const { return address_; }
  // The scene file has been read and is ready to activate.
  bool isDone() const { return done_; }
  bool isActivated() const { return activated_; }
  // Swaps the scene in at the end of the current frame.
  void Activate();
  void OnCompleted(std::function<void(SceneLoadOp&)> fn);

 private:
  friend class SceneManager;
  std::string address_;
  bool done_ = false;
  bool activated_ = false;
  bool activationRequested_ = false;
  bool activateOnLoad_ = false;
  std::shared_ptr<TemplateAsset> asset_;
  std::vector<std::function<void(SceneLoadOp&)>> completed_;
};

using SceneLoadHandle = std::shared_ptr<SceneLoadOp>;

class SceneManager {
 public:
  // Loads a scene of the boot list by name at the end of the frame.
  static bool LoadScene(const std::string& name);
  // Answers in a later frame; a scene that cannot be read never completes (logged).
  static SceneLoadHandle LoadSceneAsync(const std::string& address, bool activateOnLoad);
  static std::string AddressOf(const std::string& name);
  // The name of the last activated scene.
  static const std::string& ActiveSceneName();
  // Builds a scene now (tests and the boot of the host).
  static bool LoadSceneNow(const std::string& address);

 private:
  friend class SceneLoadOp;
  static void Swap(const std::shared_ptr<TemplateAsset>& asset);
};

}  // namespace engine
