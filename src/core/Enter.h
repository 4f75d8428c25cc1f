#pragma once
// The start-up driver of the boot scene "EnterScene": it shows the loading bar, initialises
// the platform facade, waits until the platform layer's saved data can be read, builds the
// module registry, loads the main scene in the background while the bar creeps towards 0.9,
// and activates the main scene once the bar is full. Counts scaled time.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Routine.h"

namespace engine {
class RectTransform;
}

class Enter : public engine::Component {
 public:
  // Main scenes lie under this folder of the asset store.
  static constexpr const char* kSceneFolder = "AddressResources/Scenes/";

  std::string loadSceneName;
  engine::RectTransform* _loading = nullptr;
  float targetFillAmount = 0;
  engine::SceneLoadHandle asyncOperation1callop1;
  bool isPlatforOK = false;
  float getBassFdt = 0;
  bool nextScene = true;
  float _curFillAmount = 0;
  float curAddFillScale = 0.8f;
  float fdtNext = 0.05f;
  float loadingMaxWidth = 0;
  engine::Vec2 loadingSize;
  // Scene data that no operation reads.
  bool isPreloadOK = false;
  bool isLoadNextOK = false;

  void Start() override;
  void Update() override;

  void SetJindu(float baifenshu);
  engine::Routine Load(std::string name);
  void LoadSceneAsync(const std::string& name);
  void ResetStart();
  // Developer entry: fills the local save documents from the mini-game back end, then goes on
  // with start-up. Only in developer mode and only before the module registry is built.
  void TestGetPlayerData();

  // The save keys a developer answer may fill: the module ids' names and the extra keys.
  static bool IsKnownSaveKey(const std::string& key);
  // Stores the documents of a developer answer; answers how many were stored.
  static int StoreTestPlayerData(const std::string& answer);

 private:
  // The registry step and the main-scene load, once per start-up.
  void ContinueStart();
  // A developer answer that came before the platform was initialised waits for it.
  bool continueAfterPlatform_ = false;
};
