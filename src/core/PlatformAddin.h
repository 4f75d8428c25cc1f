#pragma once
// The platform facade's foothold in the engine's loop, on the persistent scene object
// "PlatformAddin" of the boot scene: the platform layer's frame tick, the facade's one-shot
// timer, the online-time ticks, the game tick once the game is entered, the save cache in
// every fixed step, and every web request of the game. Everything counts unscaled time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/ui/Sprite.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Component.h"

// Fields of a URL-encoded form post, in order.
class WWWForm {
 public:
  void AddField(const std::string& fieldName, const std::string& value) { fields.emplace_back(fieldName, value); }
  std::vector<std::pair<std::string, std::string>> fields;
};

class PlatformAddin : public engine::Component {
 public:
  using TextCall = std::function<void(const std::string&)>;
  using TextureCall = std::function<void(std::shared_ptr<engine::Texture2D>)>;

  float _TimeCallTime = 0;
  std::function<void()> _TimeCallFinish;
  bool isStartOnLine = false;
  float onlineMathTime = 0;
  int32_t onlineMathCnt = 0;
  float saveCloudTime = 60;
  float curCloundTime = 0;
  // The first instance; empty once its object is gone.
  static engine::Ref<PlatformAddin> _instance;
  float timeSToCall = 1;
  bool isPlayGameOk = false;
  engine::BoundEvent InitCall;  // scene data; nothing invokes it

  static PlatformAddin* Instance() { return _instance.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void GameEnterOk();
  void RunTimeCall(double time, std::function<void()> finishCall);
  void AddOnlineTime();
  void SaveOnlineTime();
  void AddFrameOnlineTime(float) {}
  void UpdateCloudTime(float fdt);
  void SetSaveServerTime(float saveTime);

  // Web requests: each answers in a later frame, in the order the requests complete. A text
  // request that fails (no connection, an error status, a time-out) answers "{}"; an image
  // request that fails (or answers something that is no picture) answers nothing.
  void WebRequestGetLogin(const std::string& url, const TextCall& callback);
  void WebRequestAdRecord(const std::string& url, const std::string& json, const TextCall& feedBackCall);
  void RunPostJsonToHttp(const std::string& url, const std::string& json, const TextCall& feedBackCall);
  void WebRequestData(const std::string& url, const std::string& json, const TextCall& feedBackCall);
  void RunPostWWWFormToHttp(const std::string& url, const WWWForm& wfrom, const TextCall& feedBackCall);
  void WebRequestTexture(const std::string& url, const TextureCall& callback);

  void SkipScene(const std::string& name);

 private:
  void SendText(const std::string& method, const std::string& url, const std::string& body,
                const std::string& contentType, const TextCall& answer);
};
