/*
 * Keeps every flying digit as one slot across a set of parallel arrays. Emission turns a number
 * into glyphs and appends one slot per glyph, LateUpdate ages, moves and compacts the slots, and
 * SetDirtyMesh rebuilds the quads from those left. Slots 0 to alive - 1 are the live ones, and
 * each of these steps relies on that. The arrays get their size in Awake, once atlas, canvas and
 * shader are found; without them emissions are dropped. The static entry points reach the live
 * batch through Ensure, which builds one when needed.
 */
#include "battle/WXDigitsCanvasBatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/DigitGlyphs.h"
#include "core/SaturatingTruncate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Shader.h"
#include "engine/scene/FindObjects.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"

using engine::Vec2;
using engine::Vec3;

engine::Ref<WXDigitsCanvasBatch> WXDigitsCanvasBatch::Instance;

namespace {
const char* const kNoAtlas = "[WXDigitsCanvasBatch] 请把 12x1 数字图集拖到 Atlas。";
const char* const kNoCanvas = "[WXDigitsCanvasBatch] 场景中没有 Canvas。请传入 preferredCanvas 或先创建一个 Canvas。";
const char* const kNoShader = "[WXDigitsCanvasBatch] 找不到界面默认着色器，数字无法绘制。";

template <typename T>
void SwapAt(std::vector<T>& v, int a, int b) {
  std::swap(v[static_cast<size_t>(a)], v[static_cast<size_t>(b)]);
}
}  // namespace

// --- Static entry points ---

void WXDigitsCanvasBatch::EmitWorld(int64_t value, Vec3 worldPos, engine::Camera* cam, uint32_t color, float sizePx,
                                    float lifeSec, std::optional<float> vxRight, std::optional<float> vyUp,
                                    std::optional<float> gravity, std::optional<float> drag) {
  if (WXDigitsCanvasBatch* b = Ensure())
    b->EmitIntWorld(value, worldPos, cam, color, sizePx, lifeSec, vxRight, vyUp, gravity, drag);
}

void WXDigitsCanvasBatch::EmitUI(int32_t value, Vec2 anchoredPos, uint32_t color, float sizePx, float lifeSec,
                                 std::optional<float> vxRight, std::optional<float> vyUp,
                                 std::optional<float> gravity, std::optional<float> drag) {
  if (WXDigitsCanvasBatch* b = Ensure())
    b->EmitIntUI(value, anchoredPos, color, sizePx, lifeSec, vxRight, vyUp, gravity, drag);
}

WXDigitsCanvasBatch* WXDigitsCanvasBatch::Ensure(engine::Canvas* preferredCanvas,
                                                 std::shared_ptr<engine::Texture> forceAtlas) {
  // A live batch is answered as it is: preferredCanvas counts only when one has to be built, and
  // forceAtlas never replaces an atlas already set.
  if (WXDigitsCanvasBatch* live = Instance.get()) {
    if (forceAtlas && !live->atlas) live->atlas = std::move(forceAtlas);
    return live;
  }
  engine::Canvas* target = preferredCanvas ? preferredCanvas : PickTopCanvas();
  if (!target) {
    engine::Log::Warning(kNoCanvas);
    return nullptr;
  }
  // Built inactive, so the batch sets itself up only once its fields are given.
  auto* go = engine::GameObject::Create("WXDigitsCanvasBatch", target->gameObject(), true);
  go->SetActive(false);
  go->AddComponent<engine::MeshGraphic>();
  auto* batch = go->AddComponent<WXDigitsCanvasBatch>();
  batch->atlas = std::move(forceAtlas);
  // On by default; left on, a batch built in the middle of a fight would open with the test number
  // of OnEnable.
  batch->debugEmitCenterOnEnable = false;
  engine::RectTransform* r = go->rectTransform();
  // Stretched over the whole parent with no margin, so the lower-left corner that positions are
  // measured from is the canvas's own corner.
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  r->anchoredPosition = {0, 0};
  r->pivot = {0.5f, 0.5f};
  go->SetActive(true);
  Instance = batch;
  return batch;
}

engine::Canvas* WXDigitsCanvasBatch::PickTopCanvas() {
  std::vector<engine::Canvas*> all = engine::FindObjectsOfType<engine::Canvas>(true);
  engine::Canvas* best = nullptr;
  for (engine::Canvas* c : all)
    if (c->isActiveAndEnabled() && (!best || c->sortingOrder > best->sortingOrder)) best = c;
  if (best) return best;
  return all.empty() ? nullptr : all.front();
}

// --- Emission ---

void WXDigitsCanvasBatch::EmitIntWorld(int64_t value, Vec3 worldPos, engine::Camera* cam, uint32_t color,
                                       float sizePx, float lifeSec, std::optional<float> vxRight,
                                       std::optional<float> vyUp, std::optional<float> gravity_,
                                       std::optional<float> drag_) {
  Vec2 anchored;
  if (!WorldToAnchored(worldPos, cam, anchored)) return;
  EmitIntUI(value, anchored, color, sizePx, lifeSec, vxRight, vyUp, gravity_, drag_);
}

void WXDigitsCanvasBatch::EmitIntUI(int64_t value, Vec2 anchoredPos, uint32_t color, float sizePx, float lifeSec,
                                    std::optional<float> vxRight, std::optional<float> vyUp,
                                    std::optional<float> gravity_, std::optional<float> drag_) {
  // A statement of its own, before numBuf.data() is read: the call may replace a buffer that is
  // too short, which would leave an earlier pointer dangling.
  int n = IntToChars(value, numBuf);
  // Size and life take 0 or less as "not given". Speeds, gravity and drag are optionals instead,
  // because 0 is a meaningful value for them.
  EmitChars(numBuf.data(), n, anchoredPos, color, sizePx > 0 ? sizePx : 48, lifeSec > 0 ? lifeSec : defaultLife,
            vxRight.value_or(defaultVxRight), vyUp.value_or(defaultVyUp), gravity_.value_or(defaultGravity),
            drag_.value_or(defaultDrag));
}

void WXDigitsCanvasBatch::EmitChars(const char* chars, int n, Vec2 anchored, uint32_t color, float sizePx,
                                    float lifeSec, float vxRight, float vyUp, float gravity_, float drag_) {
  // A batch without storage (no atlas, shader or canvas) or switched off shows nothing; the
  // hit that asked goes on as if it had been shown.
  if (!chars || n <= 0 || !hasStorage() || !isActiveAndEnabled()) return;
  if (static_cast<int>(glyphTmp.size()) < DigitGlyphs::kLongestNumber)
    glyphTmp.assign(DigitGlyphs::kLongestNumber, 0);
  // g counts the glyphs kept, so a skipped character leaves no gap and does not shift the
  // centring.
  int g = 0;
  for (int i = 0; i < n && i < static_cast<int>(glyphTmp.size()); ++i) {
    int m = DigitGlyphs::MapGlyph(chars[i]);
    if (m >= 0) glyphTmp[static_cast<size_t>(g++)] = m;
  }
  if (g == 0) return;
  float now = Clock();
  // Red is the lowest byte: 0xFF5050FF gives red 255, green 80, blue 80, alpha 255.
  uint8_t r = color & 0xFF, gr = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF, a = (color >> 24) & 0xFF;
  int cap = std::max(4, maxChars);
  // maxChars can change after the arrays were sized, so their real size limits the loop as well.
  // When room runs out in the middle of a number, its leading glyphs are shown and the rest
  // dropped.
  for (int j = 0; j < g && alive < std::min(cap, static_cast<int>(posX.size())); ++j) {
    size_t s = static_cast<size_t>(alive++);
    posX[s] = anchored.x;
    posY[s] = anchored.y;
    vx[s] = vxRight;
    vy[s] = vyUp;
    size[s] = sizePx;
    start[s] = now;
    life[s] = lifeSec;
    // Offsets are centred on the hit point: three glyphs at size 48 and an advance of 0.6 get
    // -28.8, 0 and 28.8; two get -14.4 and 14.4. All glyphs of a number share position, speed and
    // start time, so they fly as one block.
    xofs[s] = (static_cast<float>(j) - static_cast<float>(g - 1) * 0.5f) * monoAdvance * sizePx;
    gravity[s] = gravity_;
    drag[s] = drag_;
    glyph[s] = static_cast<uint16_t>(glyphTmp[static_cast<size_t>(j)]);
    colR[s] = r;
    colG[s] = gr;
    colB[s] = b;
    baseA[s] = a;
  }
}

int WXDigitsCanvasBatch::IntToChars(int64_t value, std::vector<char>& buffer) {
  return DigitGlyphs::IntToChars(value, buffer, DigitGlyphs::kLongestNumber);
}

bool WXDigitsCanvasBatch::WorldToAnchored(Vec3 world, engine::Camera* worldCam, Vec2& anchored) const {
  anchored = {0, 0};
  engine::Canvas* c = canvas ? canvas : engine::Canvas::Above(this);
  engine::RectTransform* r = rt ? rt : rectTransform();
  if (!c || !r) return false;
  // The canvas's camera when a camera draws it (or it stands in the world), else the main one.
  engine::Camera* canvasCam = c->eventCamera();
  // The two cameras have different parts: this one projects the world point to the screen, while
  // the canvas's own camera, which may be null, maps the screen point into the rectangle.
  engine::Camera* cam = worldCam ? worldCam : (canvasCam ? canvasCam : engine::Camera::main());
  Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, world);
  Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(r, screen, canvasCam, local)) return false;
  // From the pivot to the lower-left corner (half the size for the centred pivot).
  engine::Rect box = r->rect();
  anchored = {local.x - box.xMin(), local.y - box.yMin()};
  return true;
}

// --- Every frame ---

float WXDigitsCanvasBatch::Clock() const {
  // Emission stamps start times with this clock and the ages are taken from it too, so both must
  // use the same setting; LateUpdate picks its time step by the same switch.
  return static_cast<float>(useUnscaledTime ? engine::Time::unscaledTime() : engine::Time::time());
}

void WXDigitsCanvasBatch::LateUpdate() {
  if (alive <= 0) {
    // The last character expired (or none was emitted): empty the mesh once.
    if (meshShown_) SetDirtyMesh(0);
    return;
  }
  float now = Clock();
  float dt = useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  // Characters mostly share one drag: its decay is worked out once per run of equal values.
  float lastDrag = 0, lastK = 1;
  // Runs backwards because an expired slot is swapped with the last live one. With 5 alive and
  // slot 2 expired, slot 4 moves into 2; it has already been moved this frame, whereas a forward
  // loop would skip it.
  for (int i = alive - 1; i >= 0; --i) {
    size_t s = static_cast<size_t>(i);
    if ((now - start[s]) / life[s] >= 1) {
      --alive;
      if (i != alive) Swap(i, alive);
      continue;
    }
    if (drag[s] != lastDrag) {
      lastDrag = drag[s];
      // An exponential decay does not depend on the frame rate: a drag of 0.2 leaves about 82% of
      // the speed after one second, however many frames that took.
      lastK = lastDrag > 0 ? std::exp(-dt * lastDrag) : 1.0f;
    }
    float k = lastK;
    vx[s] = k * vx[s];
    // Gravity changes the speed first, and the new speed then moves the digit. With the defaults
    // and drag left aside, it climbs for 420 / 1200 = 0.35 s, about 73 units, before falling.
    vy[s] = k * (vy[s] - dt * gravity[s]);
    posX[s] += dt * vx[s];
    posY[s] += dt * vy[s];
  }
  SetDirtyMesh(alive);
}

// Has to cover each per-character array. One missing here would give a surviving digit the values
// of an expired one, so a new array belongs here, in EmitChars and in Allocate.
void WXDigitsCanvasBatch::Swap(int a, int b) {
  SwapAt(posX, a, b);
  SwapAt(posY, a, b);
  SwapAt(vx, a, b);
  SwapAt(vy, a, b);
  SwapAt(size, a, b);
  SwapAt(start, a, b);
  SwapAt(life, a, b);
  SwapAt(xofs, a, b);
  SwapAt(baseA, a, b);
  SwapAt(gravity, a, b);
  SwapAt(drag, a, b);
  SwapAt(glyph, a, b);
  SwapAt(colR, a, b);
  SwapAt(colG, a, b);
  SwapAt(colB, a, b);
}

void WXDigitsCanvasBatch::SetDirtyMesh(int count) {
  if (!cr) return;
  engine::Mesh& m = cr->editableMesh();
  // Without storage the count becomes 0, so the mesh is emptied and no array is read.
  count = std::clamp(count, 0, hasStorage() ? static_cast<int>(posX.size()) : 0);
  size_t verts = static_cast<size_t>(count) * 4;
  m.vertices.resize(verts);
  m.colors.resize(verts);
  m.uv.resize(verts);
  m.triangles.resize(static_cast<size_t>(count) * 6);
  if (count > 0) {
    engine::Rect box = rt ? rt->rect() : engine::Rect();
    float now = Clock();
    engine::Rect uvs[DigitGlyphs::kGlyphCount];
    // Worked out once per glyph for each rebuild rather than once per character.
    for (int g = 0; g < DigitGlyphs::kGlyphCount; ++g) uvs[g] = DigitGlyphs::GlyphUv(g, atlasCols, atlasRows);
    for (int i = 0; i < count; ++i) {
      size_t s = static_cast<size_t>(i), v = s * 4;
      // The width equals the step between neighbouring offsets, so the quads of a number meet edge
      // to edge without overlapping.
      float h = size[s], w = monoAdvance * h;
      // Back from the lower-left frame to the rectangle's local space.
      float cx = posX[s] + xofs[s] + box.xMin(), cy = posY[s] + box.yMin();
      float x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
      // Corners run lower left, lower right, upper right, upper left; the texture coordinates and
      // the triangles from Allocate depend on this order.
      m.vertices[v] = {x0, y0, 0};
      m.vertices[v + 1] = {x1, y0, 0};
      m.vertices[v + 2] = {x1, y1, 0};
      m.vertices[v + 3] = {x0, y1, 0};
      const engine::Rect& uv = uvs[glyph[s] % DigitGlyphs::kGlyphCount];
      m.uv[v] = {uv.xMin(), uv.yMin()};
      m.uv[v + 1] = {uv.xMax(), uv.yMin()};
      m.uv[v + 2] = {uv.xMax(), uv.yMax()};
      m.uv[v + 3] = {uv.xMin(), uv.yMax()};
      // Opacity falls in a straight line over the life: a base alpha of 255 at half the life gives
      // 127.
      int a = SaturatingTruncate<int32_t>((1 - (now - start[s]) / life[s]) * baseA[s]);
      engine::Color32 c{colR[s], colG[s], colB[s], static_cast<uint8_t>(std::clamp(a, 0, 255))};
      m.colors[v] = m.colors[v + 1] = m.colors[v + 2] = m.colors[v + 3] = c;
    }
    // Slot i uses vertices 4i to 4i + 3 whatever it holds, so the triangles for the first count
    // slots are simply the front of the prepared list.
    std::copy(indices.begin(), indices.begin() + count * 6, m.triangles.begin());
    if (cr->material != mat) cr->SetMaterial(mat);
  }
  cr->MeshChanged();
  meshShown_ = count > 0;
}

// --- Life cycle ---

void WXDigitsCanvasBatch::Awake() {
  // A second batch removes itself before it touches Instance or allocates anything.
  if (WXDigitsCanvasBatch* live = Instance.get(); live && live != this) {
    engine::GameObject::Destroy(gameObject());
    SetEnabled(false);
    return;
  }
  // Claimed before the checks below, so a batch that lacks its atlas is still the live one, and
  // Ensure does not build another for each hit.
  Instance = this;
  rt = rectTransform();
  cr = GetComponent<engine::MeshGraphic>();
  canvas = engine::Canvas::Above(this);
  if (!atlas) {
    engine::Log::Warning(kNoAtlas);
    SetEnabled(false);
    return;
  }
  if (!canvas) {
    engine::Log::Warning(kNoCanvas);
    SetEnabled(false);
    return;
  }
  const engine::Shader* shader = engine::Shader::Find(engine::Shader::kUiDefault);
  if (!shader) {
    engine::Log::Error(kNoShader);
    SetEnabled(false);
    return;
  }
  // Comes after all the checks, because filled arrays are what hasStorage() takes as the sign of a
  // finished set-up; cr must be set by now for the mesh to get its reserve.
  Allocate();
  mat = std::make_shared<engine::Material>(shader->name());
  mat->mainTexture = atlas;
  if (cr) cr->SetMaterial(mat);
}

void WXDigitsCanvasBatch::Allocate() {
  // The same minimum of 4 as in EmitChars.
  size_t slots = static_cast<size_t>(std::max(4, maxChars));
  for (auto* v : {&posX, &posY, &vx, &vy, &size, &start, &life, &xofs, &baseA, &gravity, &drag}) v->assign(slots, 0);
  glyph.assign(slots, 0);
  for (auto* v : {&colR, &colG, &colB}) v->assign(slots, 0);
  indices.resize(slots * 6);
  // Two triangles per quad: slot 1 gets 4, 5, 6 and 4, 6, 7.
  for (size_t i = 0; i < slots; ++i) {
    int q = static_cast<int>(i) * 4;
    int* t = &indices[i * 6];
    t[0] = q, t[1] = q + 1, t[2] = q + 2, t[3] = q, t[4] = q + 2, t[5] = q + 3;
  }
  numBuf.assign(DigitGlyphs::kLongestNumber, '\0');
  glyphTmp.assign(DigitGlyphs::kLongestNumber, 0);
  alive = 0;
  if (cr) {
    engine::Mesh& m = cr->editableMesh();
    m.vertices.reserve(slots * 4);
    m.colors.reserve(slots * 4);
    m.uv.reserve(slots * 4);
    m.triangles.reserve(slots * 6);
  }
}

void WXDigitsCanvasBatch::OnEnable() {
  // Stops a duplicate, and a batch whose set-up failed, before either draws.
  if (Instance.get() != this || !hasStorage()) return;
  if (debugEmitCenterOnEnable && rt) {
    engine::Rect box = rt->rect();
    EmitIntUI(-50, box.size() * 0.5f, 0xFF5050FFu, 72, 1, {}, {}, {}, {});
  }
  // Only the mesh is emptied. Digits still alive from before a switch-off stay in their slots, and
  // the next LateUpdate draws or expires them.
  SetDirtyMesh(0);
}

void WXDigitsCanvasBatch::OnDestroy() {
  // A duplicate being destroyed must leave the live batch registered.
  if (Instance.get() == this) Instance.reset();
  if (cr) {
    cr->editableMesh().Clear();
    cr->MeshChanged();
    // Taken off only while it is still this batch's material, so one set by other code stays.
    if (cr->material == mat) cr->SetMaterial(nullptr);
  }
  mat.reset();
}

REGISTER_COMPONENT(WXDigitsCanvasBatch, engine::Component) {
  type.Field("atlas", &WXDigitsCanvasBatch::atlas);
  type.Field("atlasCols", &WXDigitsCanvasBatch::atlasCols);
  type.Field("atlasRows", &WXDigitsCanvasBatch::atlasRows);
  type.Field("monoAdvance", &WXDigitsCanvasBatch::monoAdvance);
  type.Field("maxChars", &WXDigitsCanvasBatch::maxChars);
  type.Field("defaultVxRight", &WXDigitsCanvasBatch::defaultVxRight);
  type.Field("defaultVyUp", &WXDigitsCanvasBatch::defaultVyUp);
  type.Field("defaultGravity", &WXDigitsCanvasBatch::defaultGravity);
  type.Field("defaultDrag", &WXDigitsCanvasBatch::defaultDrag);
  type.Field("defaultLife", &WXDigitsCanvasBatch::defaultLife);
  type.Field("useUnscaledTime", &WXDigitsCanvasBatch::useUnscaledTime);
  type.Field("debugEmitCenterOnEnable", &WXDigitsCanvasBatch::debugEmitCenterOnEnable);
}
