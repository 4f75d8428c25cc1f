/*
 * Places root canvases over the screen and builds the ordered list of UI graphics to draw.
 * ForceUpdateCanvases fits each root to the screen or its camera and then rebuilds layouts.
 * CollectUiDrawList walks each active root canvas, passing group opacity, input flags and clip
 * rectangles down the hierarchy, and collects the graphics in batches. A nested canvas that
 * overrides sorting opens its own batch; the batches are then sorted and joined. Where no camera
 * applies, world units are taken as pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> v;
  return v;
}

// Sibling indices from the scene root down: the hierarchy order of an object.
std::vector<int> HierarchyKey(const GameObject* g) {
  std::vector<int> key;
  // The third child of the first root gives {0, 2}. Compared element by element, a parent sorts
  // before its descendants and those before its next sibling.
  for (; g; g = g->parent()) key.push_back(g->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() {
  auto& v = Registry();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
const std::vector<Canvas*>& Canvas::enabledCanvases() { return Registry(); }

// The search includes obj itself and passes over disabled canvases, so callers that want an
// enclosing canvas start at the parent.
Canvas* Canvas::Above(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent())
    if (Canvas* c = UiPartsOf(g).canvas; c && c->enabled()) return c;
  return nullptr;
}
Canvas* Canvas::Above(const Component* c) { return c ? Above(c->gameObject()) : nullptr; }

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return Above(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* up = Above(c->gameObject()->parent())) c = up;
  return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
  // Only the scaler on the root canvas counts; one on a nested canvas has no effect here.
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1;
  if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) return s->ComputeScaleFactor();
  return 1;
}

Camera* Canvas::eventCamera() const {
  Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      // May be null when no camera is assigned; the canvas is then treated like an overlay, both
      // in coordinates and in drawing rank.
      return root->worldCamera.get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

int Canvas::renderOrder() const {
  // Climbs to the nearest canvas that sets its own order. A nested canvas without overrideSorting
  // thus takes the order of the one above it.
  for (const Canvas* c = this; c; c = Above(c->gameObject()->parent()))
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
  return sortingOrder;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
  Camera* cam = eventCamera();
  return cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
}

void Canvas::UpdatePlacement() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) {
    static bool warned = false;
    if (!warned) Log::Warning("A canvas without a rectangle cannot cover the screen: " + gameObject()->Path());
    warned = true;
    return;
  }
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  float s = scaleFactor();
  // Written as a negation so that NaN is caught as well as zero and negative values.
  if (!(s > 0)) s = 1;
  // A 1920 x 1080 screen with scale 2 gives a canvas of 960 x 540 units, which the local scale of
  // 2 set below stretches back over all pixels.
  Vec2 size{W / s, H / s};
  Vec3 world{W / 2, H / 2, 0};
  float k = s;  // world units per canvas unit
  if (Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr) {
    Vec3 c = cam->transform()->position();
    world = {c.x, c.y, c.z + planeDistance};
    // Fits the canvas height to the view at planeDistance: 540 units under a view 10 high give
    // about 0.0185 world units each. The width then fits too, since both share the screen's
    // aspect.
    k = cam->ViewHeightAt(planeDistance) / size.y;
  }
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = size;
  Vec3 ps = rt->parent() ? rt->parent()->lossyScale() : Vec3::One();
  // Dividing by the parent's scale makes the resulting world scale k; a zero parent scale is left
  // out of the division.
  rt->SetLocalScale({ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, 1});
  rt->SetLocalRotationZ(0);
  rt->SetPosition(world);
}

void Canvas::ForceUpdateCanvases() {
  // Comes first because the root test below reads the UI parts. Placement in turn precedes the
  // layout rebuild, which then sees the new canvas sizes.
  ForgetStaleUiParts();
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry())
    if (c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) c->UpdatePlacement();
  LayoutRebuilder::RebuildAll();
}

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // The smaller ratio keeps the whole reference area visible: 1920 x 1080 against 800 x 600
      // gives min(2.4, 1.8) = 1.8, a canvas of about 1067 x 600. Shrink takes 2.4 and gets 800 x
      // 450.
      return std::min(W / rw, H / rh);
    case ScreenMatchMode::Shrink:
      return std::max(W / rw, H / rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = Clamp01(matchWidthOrHeight);
      float logW = std::log2(W / rw), logH = std::log2(H / rh);
      // Blending the logarithms treats doubling and halving alike: with twice the width, half the
      // height and m = 0.5, the logs 1 and -1 average to 0 and the scale is 1. A plain average
      // would give 1.25.
      return std::exp2(logW + (logH - logW) * m);
    }
  }
}

Vec2 UiDrawItem::ToScreen(Vec3 world) const { return camera ? camera->WorldToScreenPoint(world).xy() : world.xy(); }

Affine UiDrawItem::LocalToScreen() const {
  RectTransform* rt = graphic ? graphic->rectTransform() : nullptr;
  Affine w = rt ? rt->localToWorld() : Affine();
  if (!camera) return w;
  // The projected origin and unit points give the matrix: the origin is the translation, and the
  // differences from it are the two axis columns.
  Vec2 o = ToScreen(w.Apply({0, 0, 0})), x = ToScreen(w.Apply({1, 0, 0})) - o, y = ToScreen(w.Apply({0, 1, 0})) - o;
  Affine s;
  s.a = x.x;
  s.b = x.y;
  s.c = y.x;
  s.d = y.y;
  s.tx = o.x;
  s.ty = o.y;
  return s;
}

namespace {

struct Batch {
  Canvas* canvas;
  Canvas* root;
  int rank;          // overlay canvases draw over the others
  float cameraDepth;
  int order;
  std::vector<int> hierarchy;
  std::vector<UiDrawItem> items;
};

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  bool clipped = false;
  Rect clip;
  Vec2 softness;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give a size of zero, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Walker {
 public:
  std::vector<Batch> batches;

  void StartBatch(Canvas* canvas, const WalkState& state) {
    Canvas* root = canvas->rootCanvas();
    Batch b;
    b.canvas = canvas;
    b.root = root;
    b.rank = root->renderMode == RenderMode::ScreenSpaceOverlay || !root->eventCamera() ? 1 : 0;
    Camera* cam = root->eventCamera();
    b.cameraDepth = cam ? cam->depth : 0;
    b.order = canvas->renderOrder();
    b.hierarchy = HierarchyKey(canvas->gameObject());
    // An index and not a reference, because a nested canvas found during Visit appends to batches
    // and may reallocate it.
    size_t index = batches.size();
    batches.push_back(std::move(b));
    camera_ = cam;
    Visit(canvas->gameObject(), state, index, true);
  }

 private:
  Camera* camera_ = nullptr;

  // The state is taken by value, so what a group or mask changes reaches this object's graphics
  // and descendants but not its siblings.
  void Visit(GameObject* g, WalkState state, size_t batch, bool isBatchRoot) {
    if (!g->activeInHierarchy()) return;
    const UiParts& parts = UiPartsOf(g);
    if (!isBatchRoot) {
      // Skipped for the batch's own object, which would otherwise start itself again without end.
      // The nested batch inherits opacity and clipping, visits the whole subtree, and the camera
      // is restored for the siblings that follow.
      if (Canvas* c = parts.canvas; c && c->enabled() && c->overrideSorting) {
        Camera* saved = camera_;
        StartBatch(c, state);
        camera_ = saved;
        return;
      }
    }
    for (CanvasGroup* cg : parts.groups) {
      if (!cg->isActiveAndEnabled()) continue;
      if (cg->ignoreParentGroups) {
        state.alpha = cg->alpha;
        state.blocks = cg->blocksRaycasts;
        state.interactable = cg->interactable;
      } else {
        // Opacities multiply, so 0.5 inside 0.5 gives 0.25, while one blocking flag turned off
        // holds for everything below unless a group ignores its parents.
        state.alpha *= cg->alpha;
        state.blocks = state.blocks && cg->blocksRaycasts;
        state.interactable = state.interactable && cg->interactable;
      }
    }
    RectTransform* rt = g->rectTransform();
    for (RectMask2D* m : parts.masks) {
      if (!m->isActiveAndEnabled() || !rt) continue;
      Rect local = m->localClipRect();
      Affine w = rt->localToWorld();
      Vec2 c[4] = {ToScreen(w.Apply({local.xMin(), local.yMin(), 0})), ToScreen(w.Apply({local.xMin(), local.yMax(), 0})),
                   ToScreen(w.Apply({local.xMax(), local.yMax(), 0})), ToScreen(w.Apply({local.xMax(), local.yMin(), 0}))};
      // The clip is the upright box around the four projected corners, so a rotated mask clips to
      // a larger area than its own shape.
      float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
      for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      Rect r{x0, y0, x1 - x0, y1 - y0};
      state.clip = state.clipped ? Intersect(state.clip, r) : r;
      state.clipped = true;
      // Clip rectangles intersect, but softness does not combine: the innermost mask's value
      // replaces the outer one.
      state.softness = m->softness;
    }
    if (rt)
      for (Graphic* gr : parts.graphics) {
        if (!gr->isActiveAndEnabled()) continue;
        UiDrawItem it;
        it.graphic = gr;
        it.canvas = batches[batch].canvas;
        it.rootCanvas = batches[batch].root;
        it.camera = camera_;
        it.alpha = state.alpha;
        it.blocksRaycasts = state.blocks;
        it.interactable = state.interactable;
        it.clipped = state.clipped && gr->IsMaskable();
        if (it.clipped) {
          it.clipRect = state.clip;
          it.clipSoftness = state.softness;
        }
        batches[batch].items.push_back(it);
      }
    // Children follow their parent's graphics in the batch, and later siblings follow earlier
    // ones.
    for (int i = 0; i < g->childCount(); ++i) Visit(g->GetChild(i), state, batch, false);
  }

  Vec2 ToScreen(Vec3 world) const { return camera_ ? camera_->WorldToScreenPoint(world).xy() : world.xy(); }
};

}  // namespace

void CollectUiDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  Walker w;
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry())
    if (c->gameObject()->activeInHierarchy() && c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) {
    // Groups above a root canvas still count.
    GroupState gs = GroupStateOf(c->gameObject()->parent());
    WalkState s;
    s.alpha = gs.alpha;
    s.blocks = gs.blocksRaycasts;
    s.interactable = gs.interactable;
    w.StartBatch(c, s);
  }
  std::stable_sort(w.batches.begin(), w.batches.end(), [](const Batch& a, const Batch& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    // Camera depth separates only batches drawn through a camera; for overlays it is passed over
    // and the sorting order decides.
    if (a.rank == 0 && a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    if (a.order != b.order) return a.order < b.order;
    return a.hierarchy < b.hierarchy;
  });
  // Batches are appended whole, so the graphics of two batches never interleave.
  for (auto& b : w.batches) out.insert(out.end(), b.items.begin(), b.items.end());
}

REGISTER_COMPONENT(Canvas, Component) {
  type.Field("renderMode", &Canvas::renderMode);
  type.Field("worldCamera", &Canvas::worldCamera);
  type.Field("planeDistance", &Canvas::planeDistance);
  type.Field("sortingOrder", &Canvas::sortingOrder);
  type.Field("overrideSorting", &Canvas::overrideSorting);
}

REGISTER_COMPONENT(CanvasScaler, Component) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
