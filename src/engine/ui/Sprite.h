#pragma once
// Pictures as assets. A texture holds the file's bytes and its size (read from the file
// header; turning the bytes into pixels is the renderer's work). A sprite is a rectangle of a
// texture with a pivot. Sprites of an atlas are addressed "P/NAME.spriteatlas[SPRITE].sprite"
// and stored as the file "P/NAME.spriteatlas/SPRITE.png"; a sprite whose picture is missing
// is a placeholder that carries its name, so missing art never stops the game.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {

class Sprite;

class Texture : public Asset {
 public:
  int width = 0;
  int height = 0;
};

class Texture2D : public Texture, public std::enable_shared_from_this<Texture2D> {
 public:
  std::string bytes;  // the file as stored (PNG or JPEG)

  // Reads the picture size from PNG or JPEG bytes; null when they are neither.
  static std::shared_ptr<Texture2D> FromBytes(std::string bytes, const std::string& name = {});
  // A sprite of the whole texture with its pivot at the centre (shared while it is in use).
  std::shared_ptr<Sprite> WholeSprite();

 private:
  std::weak_ptr<Sprite> whole_;  // weak: the sprite holds the texture
};

class Sprite : public Asset {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;  // null for a placeholder
  Rect rect;                         // in texture pixels
  Vec2 pivot{0.5f, 0.5f};            // normalised within rect
  Vec4 border;                       // slicing border in pixels: left, bottom, right, top
  float pixelsPerUnit = 100;
  bool placeholder = false;

  // The outline mesh in sprite units (pixels / pixelsPerUnit, origin at the pivot), its
  // texture coordinates and triangles. A plain sprite is one quad of 4 vertices and 6 indices.
  std::vector<Vec2> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;

  // Bounds of the sprite in sprite units, centred on the pivot-relative centre.
  Vec2 boundsCenter() const;
  Vec2 boundsSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // Texture coordinates of rect within the texture (0..1); the full range for a placeholder.
  Rect uvRect() const;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit = 100, Vec4 border = {});
  // A 100 x 100 box without a picture, named so that it can be drawn with its name.
  static std::shared_ptr<Sprite> Placeholder(const std::string& name);
};

// An atlas folder "P/NAME.spriteatlas" whose pictures are its sprites.
class SpriteAtlas : public Asset {
 public:
  std::string name;
  // The sprite of that name; a placeholder when the atlas has no such picture.
  std::shared_ptr<Sprite> GetSprite(const std::string& spriteName);
  int spriteCount() const { return static_cast<int>(names_.size()); }
  const std::vector<std::string>& spriteNames() const { return names_; }

 private:
  friend struct SpriteAssetLoaders;
  std::vector<std::string> names_;
};

// Splits "P/NAME.spriteatlas[SPRITE].sprite" into the atlas address and the sprite name.
bool ParseAtlasSpriteAddress(const std::string& address, std::string& atlasAddress, std::string& spriteName);

// Sprite fields in templates take an atlas sprite address, a picture address ("X.png": the
// whole picture) or null; a missing picture gives a placeholder, never an error.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static void Read(const Json& j, std::shared_ptr<Sprite>& out, ResolveContext& ctx);
};
// Texture fields take a picture address; a missing picture leaves the field empty (logged).
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static void Read(const Json& j, std::shared_ptr<Texture>& out, ResolveContext& ctx);
};

// The sprite at an address, loaded at once: an atlas sprite, or the whole-picture sprite of a
// ".png"; a placeholder when the picture is missing. Used by fields and inline text sprites.
std::shared_ptr<Sprite> LoadSpriteNow(const std::string& address);

// The picture and atlas loaders of every asset store; part of the engine's registration.
void RegisterSpriteLoaders();

}  // namespace engine
