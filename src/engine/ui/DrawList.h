#pragma once
// What graphics hand the painter: neutral drawing items (meshes with their texture, pictures,
// missing art, glyph runs, clip rectangles), so the painter draws every graphic, the
// toolkit's and those of later layers, without knowing its class. Geometry is in the
// graphic's local units; each item carries the placement the UI walk set for its graphic
// (local units to screen pixels), and colours already carry the canvas groups' alpha.
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Mesh;
class Texture;

// Drawing is clipped to `rect` (screen pixels) from here on, or not clipped at all.
struct ClipItem {
  bool clipped = false;
  Rect rect;
  bool operator==(const ClipItem&) const = default;
};

// A mesh with its vertex colours times `tint`, textured when `texture` is set. A texture
// without a readable picture draws as missing art named `missingName` instead: the box over
// `rect` in `missingTint`, or with `missingShape` the mesh itself in the box's colour.
struct MeshItem {
  Affine toScreen;
  const Mesh* mesh = nullptr;
  std::shared_ptr<Texture> texture;
  Color tint = Color::White();
  std::string_view missingName;
  Rect rect;
  Color missingTint = Color::White();
  bool missingShape = false;
};

// The part `uv` of a texture over `rect`, tinted; missing art named `missingName` when the
// texture has no readable picture.
struct TextureItem {
  Affine toScreen;
  std::shared_ptr<Texture> texture;
  Rect rect;
  Rect uv{0, 0, 1, 1};
  Color tint = Color::White();
  std::string_view missingName;
};

// The missing-art box named `name` over `rect` in `tint`; with `shape`, that mesh in the
// box's colour (times its vertex colours and `tint`) instead, so a partly filled bar still
// shows how full it is. The box is labelled with `label`, else with the last part of `name`.
struct MissingArtItem {
  Affine toScreen;
  std::string_view name;
  Rect rect;
  Color tint = Color::White();
  const Mesh* shape = nullptr;
  std::string_view label;
};

// One styled run of a laid-out text line. The painter draws it with the font at the pixel
// size it has on screen, in the box the layout gave it (`left`, `width`: a run the font
// draws wider is condensed to it, a narrower one sits in it by `hAlign`), on the baseline of
// the font's line box for `lineMaxSize` centred in the line (`lineTop`, `lineHeight`).
struct GlyphRunItem {
  Affine toScreen;
  std::string_view text;
  float size = 0;
  bool bold = false, italic = false;
  Color color = Color::White();
  float left = 0, width = 0;
  float lineTop = 0, lineHeight = 0, lineMaxSize = 0;
  float hAlign = 0;  // 0 left, 0.5 centre, 1 right
};

using DrawItem = std::variant<ClipItem, MeshItem, TextureItem, MissingArtItem, GlyphRunItem>;

class DrawList {
 public:
  // The UI walk places each graphic before asking it for its items; a changed clip becomes
  // a clip item (the first placement always gives one).
  void Place(const Affine& toScreen, float alpha, const ClipItem& clip);
  // Of the graphic being asked: local units to screen pixels, and the canvas groups' alpha.
  const Affine& toScreen() const { return toScreen_; }
  float alpha() const { return alpha_; }
  Color Faded(Color c) const { return {c.r, c.g, c.b, c.a * alpha_}; }

  void AddMesh(const Mesh& mesh, std::shared_ptr<Texture> texture, Color tint, std::string_view missingName = {},
               Rect rect = {}, Color missingTint = Color::White(), bool missingShape = false);
  void AddTexture(std::shared_ptr<Texture> texture, Rect rect, Rect uv, Color tint, std::string_view missingName);
  void AddMissingArt(std::string_view name, Rect rect, Color tint, const Mesh* shape = nullptr,
                     std::string_view label = {});
  void AddGlyphRun(GlyphRunItem run);

  const std::vector<DrawItem>& items() const { return items_; }
  void Clear();

 private:
  std::vector<DrawItem> items_;
  Affine toScreen_;
  float alpha_ = 1;
  ClipItem clip_;
  bool clipSet_ = false;
};

// The draw items of every graphic of every canvas, back to front (the walk of
// CollectUiDrawList; fully transparent graphics add nothing). Returns the graphics walked.
int BuildUiDrawList(DrawList& out);

}  // namespace engine
