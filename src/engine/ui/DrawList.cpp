/*
 * Builds the flat list of drawing items for the UI. For each visible graphic the walk first calls
 * Place, then the graphic's AddDrawItems, and the Add calls stamp the stored placement on what
 * they append. Meshes and names are kept as pointers and views, so they must outlive the use of
 * the list.
 */
#include "engine/ui/DrawList.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void DrawList::Place(const Affine& toScreen, float alpha, const ClipItem& clip) {
  toScreen_ = toScreen;
  alpha_ = alpha;
  // Neighbours with the same clip share one clip item. clipSet_ makes the first placement add one
  // even when it equals the default clip_.
  if (clipSet_ && clip == clip_) return;
  clip_ = clip;
  clipSet_ = true;
  items_.emplace_back(clip);
}

void DrawList::AddMesh(const Mesh& mesh, std::shared_ptr<Texture> texture, Color tint, std::string_view missingName,
                       Rect rect, Color missingTint, bool missingShape) {
  items_.emplace_back(MeshItem{toScreen_, &mesh, std::move(texture), tint, missingName, rect, missingTint, missingShape});
}

void DrawList::AddTexture(std::shared_ptr<Texture> texture, Rect rect, Rect uv, Color tint, std::string_view missingName) {
  items_.emplace_back(TextureItem{toScreen_, std::move(texture), rect, uv, tint, missingName});
}

void DrawList::AddMissingArt(std::string_view name, Rect rect, Color tint, const Mesh* shape, std::string_view label) {
  items_.emplace_back(MissingArtItem{toScreen_, name, rect, tint, shape, label});
}

void DrawList::AddGlyphRun(GlyphRunItem run) {
  run.toScreen = toScreen_;
  items_.emplace_back(std::move(run));
}

void DrawList::Clear() {
  items_.clear();
  clipSet_ = false;
  alpha_ = 1;
}

int BuildUiDrawList(DrawList& out) {
  static std::vector<UiDrawItem> walk;
  CollectUiDrawList(walk);
  for (const UiDrawItem& item : walk) {
    Graphic* g = item.graphic;
    if (!g->rectTransform() || item.alpha <= 0) continue;
    // An unclipped graphic gets an empty rectangle, so all unclipped placements compare equal.
    out.Place(item.LocalToScreen(), item.alpha, {item.clipped, item.clipped ? item.clipRect : Rect()});
    Guard("drawing", g, [&] { g->AddDrawItems(out); });
  }
  // Counts the skipped graphics too.
  return static_cast<int>(walk.size());
}

}  // namespace engine
