/*
 * Turns asset addresses into textures and sprites. The installer gives a store a loader for
 * picture files, which reads only the size from the header, and an address handler for atlas
 * folders and their sprites. LoadSpriteNow is the common entry for fields and atlases: it loads
 * through the store, wraps a plain picture in its whole-picture sprite, and falls back to a
 * placeholder. RegisterSpriteLoaders hands the installer to AssetStore, and without it a store has
 * neither loader from here.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Each byte passes through uint8_t first: where char is signed, 0xFF would otherwise widen to
// 0xFFFFFFFF and swamp the other bytes. The caller must make sure that at + 3 is inside the
// string.
uint32_t BigEndian32(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}
uint32_t BigEndian16(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8) | static_cast<uint8_t>(b[at + 1]);
}

// Needs just the first 24 bytes: the signature (0 to 7), the length and type of the IHDR chunk (8
// to 15), then width and height.
bool PngSize(const std::string& b, int& w, int& h) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  if (b.size() < 24 || b.compare(0, 8, sig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  uint32_t ww = BigEndian32(b, 16), hh = BigEndian32(b, 20);
  // The limit of 2^24 keeps both sizes within int and exact when they are later turned into
  // floats.
  if (ww == 0 || hh == 0 || ww > (1u << 24) || hh > (1u << 24)) return false;
  w = static_cast<int>(ww);
  h = static_cast<int>(hh);
  return true;
}

// Walks from marker to marker until a frame header gives the size. Data that ends first, or a byte
// other than 0xFF where a marker is due, gives false.
bool JpegSize(const std::string& b, int& w, int& h) {
  if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8) return false;
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[i]) != 0xFF) return false;
    uint8_t marker = static_cast<uint8_t>(b[i + 1]);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone without a length field, so reading one would take the following
    // bytes for a length.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker. A segment at 2 with length 16
    // therefore puts the next marker at 2 + 2 + 16 = 20. A length below 2 can't be valid.
    uint32_t len = BigEndian16(b, i + 2);
    if (len < 2) return false;
    // C4, C8 and CC lie inside the range but are not frame headers. In a frame header one
    // precision byte follows the length, then the height at i + 5 and, after it, the width at i +
    // 7.
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (i + 9 > b.size()) return false;
      h = static_cast<int>(BigEndian16(b, i + 5));
      w = static_cast<int>(BigEndian16(b, i + 7));
      return w > 0 && h > 0;
    }
    i += 2 + len;
  }
  return false;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsPictureAddress(const std::string& a) {
  return EndsWithNoCase(a, ".png") || EndsWithNoCase(a, ".jpg") || EndsWithNoCase(a, ".jpeg");
}

const char kAtlasExt[] = ".spriteatlas";

}  // namespace

std::shared_ptr<Texture2D> Texture2D::FromBytes(std::string bytes, const std::string& name) {
  int w = 0, h = 0;
  if (!PngSize(bytes, w, h) && !JpegSize(bytes, w, h)) return nullptr;
  auto t = std::make_shared<Texture2D>();
  t->width = w;
  t->height = h;
  t->bytes = std::move(bytes);
  t->address = name;
  return t;
}

// The texture must already be owned by a shared_ptr, as FromBytes makes it, or shared_from_this
// throws. Once the last user lets go of the sprite, the next call builds a new one.
std::shared_ptr<Sprite> Texture2D::WholeSprite() {
  if (auto s = whole_.lock()) return s;
  auto s = Sprite::Create(shared_from_this(), Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f});
  s->name = std::filesystem::path(address).stem().string();
  whole_ = s;
  return s;
}

// The offset from the pivot to the middle: a 2 x 1 sprite with its pivot at (0, 0) gives (1, 0.5),
// and a central pivot gives (0, 0).
Vec2 Sprite::boundsCenter() const {
  Vec2 size = boundsSize();
  return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
}

Rect Sprite::uvRect() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
}

// Builds the quad around the pivot. A 200 x 100 rect at 100 pixels per unit with a central pivot
// is 2 x 1 units, with corners from (-1, -0.5) to (1, 0.5). A pixelsPerUnit of zero or less
// becomes 100, which keeps the divisions valid.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       Vec4 border) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->border = border;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  if (s->texture) s->address = s->texture->address;
  float w = rect.width / s->pixelsPerUnit, h = rect.height / s->pixelsPerUnit;
  float x0 = -pivot.x * w, y0 = -pivot.y * h;
  s->vertices = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
  // uvRect reads texture and rect, so both must be set by now. The coordinates follow the vertex
  // order (bottom left, top left, top right, bottom right), and the two triangles share the
  // diagonal from 0 to 2.
  Rect uv = s->uvRect();
  s->uv = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  s->triangles = {0, 1, 2, 2, 3, 0};
  return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& name) {
  auto s = Create(nullptr, Rect(0, 0, 100, 100), {0.5f, 0.5f});
  s->name = name;
  s->placeholder = true;
  return s;
}

// "ui/A.spriteatlas[b].sprite" gives "ui/A.spriteatlas" and "b". The outputs count only when the
// result is true: a name refused by the last check has already been written to them.
bool ParseAtlasSpriteAddress(const std::string& address, std::string& atlasAddress, std::string& spriteName) {
  static const std::string tail = "].sprite";
  size_t open = address.find(std::string(kAtlasExt) + "[");
  if (open == std::string::npos || address.size() < tail.size() ||
      address.compare(address.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  // sizeof includes the terminating zero, so - 1 drops it and + 1 steps over the "[". With empty
  // brackets nameEnd equals nameStart and the address is refused.
  size_t nameStart = open + sizeof(kAtlasExt) - 1 + 1;
  size_t nameEnd = address.size() - tail.size();
  if (nameEnd <= nameStart) return false;
  atlasAddress = address.substr(0, open + sizeof(kAtlasExt) - 1);
  spriteName = address.substr(nameStart, nameEnd - nameStart);
  // The name becomes part of a file name inside the atlas folder, so it must not contain a path of
  // its own.
  return spriteName.find('/') == std::string::npos && spriteName.find("..") == std::string::npos;
}

// Collects everything in local lists and moves them into the sprite only after the last check, so
// a failure leaves the existing quad whole. The returns use the comma operator: they set the
// error, then yield false.
static bool ReadSpriteOutline(const nlohmann::json& doc, Sprite& s, std::string& error) {
  if (!doc.is_object()) return error = "not an object", false;
  auto points = [&](const char* key, std::vector<Vec2>& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) return error = std::string("no list \"") + key + "\"", false;
    for (const auto& p : *it) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return error = std::string("\"") + key + "\" holds a point that is not [x, y]", false;
      out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
  };
  std::vector<Vec2> vertices, uv;
  std::vector<int> triangles;
  if (!points("vertices", vertices) || !points("uv", uv)) return false;
  if (vertices.size() != uv.size() || vertices.size() < 3) return error = "vertices and uv differ in count or are fewer than 3", false;
  auto tri = doc.find("triangles");
  if (tri == doc.end() || !tri->is_array() || tri->empty() || tri->size() % 3 != 0)
    return error = "\"triangles\" is not a list of index triples", false;
  // The range is checked as long long before the index is narrowed to int; a large number would
  // otherwise be cut down to a seemingly valid index.
  for (const auto& i : *tri) {
    if (!i.is_number_integer() || i.get<long long>() < 0 || i.get<long long>() >= static_cast<long long>(vertices.size()))
      return error = "a triangle index lies outside the vertices", false;
    triangles.push_back(i.get<int>());
  }
  s.vertices = std::move(vertices);
  s.uv = std::move(uv);
  s.triangles = std::move(triangles);
  return true;
}

// The picture of an atlas sprite, or a placeholder named after the sprite. An outline stored
// beside the picture ("SPRITE.outline.json": "vertices" in sprite units from the pivot, "uv",
// "triangles") replaces the quad; a damaged one is logged and the quad stays.
static std::shared_ptr<Sprite> AtlasSprite(AssetStore& store, const std::string& atlasAddress, const std::string& name) {
  std::string file = atlasAddress + "/" + name + ".png";
  if (store.Resolve(file)) {
    if (auto tex = store.LoadSync<Texture2D>(file)) {
      auto s = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)), {0.5f, 0.5f});
      s->name = name;
      const std::string outline = atlasAddress + "/" + name + ".outline.json";
      // The outline is optional: when its file doesn't resolve, the quad stays and nothing is
      // logged.
      if (auto path = store.Resolve(outline)) {
        auto bytes = ReadFile(*path, FileKind::Asset);
        // Carries the message of whichever step failed: reading the file, parsing the JSON or
        // checking the outline.
        std::string error = bytes ? "" : bytes.error;
        auto doc = bytes ? ParseJson(*bytes, &error) : std::nullopt;
        if (!doc || !ReadSpriteOutline(*doc, *s, error)) Log::Warning("Sprite outline not read, drawn as a quad: " + outline + ": " + error);
      }
      return s;
    }
  }
  Log::Debug("Sprite without a picture, drawn as a placeholder: " + atlasAddress + "[" + name + "]");
  return Sprite::Placeholder(name);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) {
  if (!AssetStore::Exists()) return Sprite::Placeholder(spriteName);
  return LoadSpriteNow(address + "[" + spriteName + "].sprite");
}

// SpriteAtlas names this struct as a friend, which lets the handler fill names_.
struct SpriteAssetLoaders {
  static void Install(AssetStore& store) {
    AssetStore::Loader picture = [](const std::filesystem::path& file, const std::string& address) -> std::shared_ptr<Asset> {
      auto bytes = ReadFile(file, FileKind::Asset);
      if (!bytes) return nullptr;
      auto t = Texture2D::FromBytes(std::move(*bytes), address);
      if (!t) Log::Warning("Not a PNG or JPEG picture: " + address);
      return t;
    };
    for (const char* ext : {".png", ".PNG", ".jpg", ".jpeg", ".JPG"}) store.RegisterLoader(ext, picture);

    AssetStore* s = &store;
    // Tries a sprite inside an atlas first, then the atlas folder itself; other addresses give
    // null. The lambda keeps a bare pointer to the store and must not outlive it.
    store.AddAddressHandler([s](const std::string& address) -> std::shared_ptr<Asset> {
      std::string atlas, name;
      if (ParseAtlasSpriteAddress(address, atlas, name)) return AtlasSprite(*s, atlas, name);
      if (address.size() > sizeof(kAtlasExt) - 1 &&
          address.compare(address.size() - (sizeof(kAtlasExt) - 1), sizeof(kAtlasExt) - 1, kAtlasExt) == 0) {
        auto a = std::make_shared<SpriteAtlas>();
        a->name = std::filesystem::path(address).stem().string();
        // The first root that has the folder supplies the names; later roots are not merged in.
        // With an error_code, a root that can't be examined is skipped instead of throwing. If no
        // root has the folder, the atlas is still returned, without names.
        for (auto& root : s->roots()) {
          std::error_code ec;
          auto dir = root / address;
          if (!std::filesystem::is_directory(dir, ec)) continue;
          for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".png") a->names_.push_back(e.path().stem().string());
          break;
        }
        // Directory iteration has no defined order, so sorting keeps spriteNames the same from run
        // to run.
        std::sort(a->names_.begin(), a->names_.end());
        if (a->names_.empty()) Log::Debug("Sprite atlas without pictures: " + address);
        return a;
      }
      return nullptr;
    });
  }
};

void RegisterSpriteLoaders() { AssetStore::AddInstaller(&SpriteAssetLoaders::Install); }

std::shared_ptr<Sprite> LoadSpriteNow(const std::string& address) {
  if (!AssetStore::Exists()) return Sprite::Placeholder(address);
  AssetStore& store = AssetStore::Current();
  std::string atlas, name;
  // Only plain pictures are checked here, because AtlasSprite makes its own placeholder for a
  // missing one.
  if (!ParseAtlasSpriteAddress(address, atlas, name)) {
    if (!IsPictureAddress(address) || !store.Resolve(address)) {
      Log::Debug("Sprite without a picture, drawn as a placeholder: " + address);
      return Sprite::Placeholder(std::filesystem::path(address).stem().string());
    }
  }
  // The atlas handler yields a Sprite and the picture loader a Texture2D, so the type of the asset
  // decides whether it needs wrapping.
  auto a = store.LoadSync(address);
  if (auto sp = std::dynamic_pointer_cast<Sprite>(a)) return sp;
  if (auto tex = std::dynamic_pointer_cast<Texture2D>(a)) return tex->WholeSprite();
  Log::Warning("Not a picture, drawn as a placeholder: " + address);
  return Sprite::Placeholder(std::filesystem::path(address).stem().string());
}

// Accepts both "a.png" and {"asset": "a.png"}; anything else is reported through ctx.
static bool AssetAddressOf(const Json& j, std::string& address, ResolveContext& ctx) {
  if (j.is_string()) address = j.get<std::string>();
  else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) address = j["asset"].get<std::string>();
  else {
    ctx.Error("expected an asset address");
    return false;
  }
  return true;
}

// The field is emptied first, so null or a malformed value can't leave an earlier sprite in it.
void FieldCodec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, ResolveContext& ctx) {
  out.reset();
  if (j.is_null()) return;
  std::string address;
  if (!AssetAddressOf(j, address, ctx)) return;
  out = LoadSpriteNow(address);
}

// There is no placeholder for textures: an unresolved address logs a warning, while a file that
// resolves but doesn't load as a texture is an error.
void FieldCodec<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& out, ResolveContext& ctx) {
  out.reset();
  if (j.is_null()) return;
  std::string address;
  if (!AssetAddressOf(j, address, ctx)) return;
  if (!AssetStore::Exists() || !AssetStore::Current().Resolve(address)) {
    Log::Warning("Texture not found, left empty: " + address);
    return;
  }
  out = AssetStore::Current().LoadSync<Texture>(address);
  if (!out) ctx.Error("asset \"" + address + "\" is not a picture");
}

}  // namespace engine
