#pragma once
// Loads art, templates and sounds from the asset store by address and keeps every completed
// load for the process, so that later requests for the same address answer at once, inside
// the call. A failed load calls nothing back.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"

class AAManager {
 public:
  using AssetCall = std::function<void(std::shared_ptr<engine::Asset>)>;

  static AAManager& Instance();
  static bool HasInstance();
  // Drops the instance and everything it holds (tests).
  static void ResetInstance();

  // Under "AddressResources/Texture/".
  using TextureCall = std::function<void(std::shared_ptr<engine::Texture>)>;
  using SpriteCall = std::function<void(std::shared_ptr<engine::Sprite>)>;
  void LoadTexture(const std::string& name, TextureCall callBack);
  // An atlas sprite ("Atlas/NAME.spriteatlas[SPRITE].sprite"), or the whole of a picture.
  void LoadSprite(const std::string& name, SpriteCall callBack);
  // A whole address. `failCall` (optional) hears of a load that will never answer.
  void LoadTemplate(const std::string& name, std::function<void(std::shared_ptr<engine::TemplateAsset>)> callBack,
                    std::function<void()> failCall = {});
  // Under "AddressResources/".
  void LoadAudioClip(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack);

  void SaveHandleCache(const std::string& name, std::shared_ptr<engine::Asset> handle);

  // The first completed handle of each address, and how many loads of it completed.
  std::map<std::string, std::shared_ptr<engine::Asset>> _handelCacheDic;
  std::map<std::string, int32_t> _handelCacheCntDic;

 private:
  AAManager() = default;
  void Load(const std::string& address, AssetCall callBack, std::function<void()> failCall = {});
};
