#pragma once
// The loader of the web load model: textures, sprites, texts and audio clips read as files
// below the data folder through web requests, templates from the asset store, with use
// counts and a release. The facade selects the store loader, so the game as configured never
// creates this one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"
#include "engine/scene/Component.h"

class WinLoadManager : public engine::Component {
 public:
  using TextureCall = std::function<void(std::shared_ptr<engine::Texture>)>;
  using SpriteCall = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using TextCall = std::function<void(const std::string&)>;

  static engine::Ref<WinLoadManager> _instance;
  std::map<std::string, std::shared_ptr<engine::Asset>> _handelCacheDic;
  std::map<std::string, int32_t> _handelCacheCntDic;

  // Added to the scene object "PlatformAddin" on first use; null while that object is absent.
  static WinLoadManager* Instance();
  static std::string GetDataPath();

  void LoadTexture(const std::string& name, TextureCall callBack);
  // The whole picture as a sprite, pivot at the centre.
  void LoadSprite(const std::string& name, SpriteCall callBack);
  void LoadJson(const std::string& name, TextCall callBack);
  void LoadAudioClip(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> callBack);
  void LoadTemplate(const std::string& name, std::function<void(std::shared_ptr<engine::TemplateAsset>)> callBack);
  void SaveHandleCache(const std::string& name, std::shared_ptr<engine::Asset> handle);
  void ReleaseHandeFromName(const std::string& name);

  // A name the loader reads: relative, inside the data folder (no ".." part), no NUL.
  static bool IsNameInDataFolder(const std::string& name);
  // The file:// address of a path, every byte outside the plain characters escaped, so the
  // address names exactly that file (no query, fragment or escape of the name's own).
  static std::string FileUrl(const std::string& path);

  // The clip type of a file address: by its extension.
  enum class AudioType { Unknown, WAV, MPEG };
  static AudioType AudioTypeOf(const std::string& path);

 private:
  // Reads one file of the data folder; `done` runs with its bytes on success only.
  void RequestFile(const std::string& name, std::function<void(std::string&& bytes, const std::string& path)> done);
};
