#pragma once
// The ordinary damage numbers of every fight: each hit throws its digits out of the hit point
// as a small burst that flies sideways and up, falls back, slows down and fades. All digits on
// screen are one mesh of one material over a strip of digit glyphs, drawn by the mesh graphic
// beside the batch; no object is made per number. One batch is live at a time (`Instance`).
//
// Positions are canvas units measured from the lower-left corner of the batch's rectangle.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class Canvas;
class Material;
class MeshGraphic;
class RectTransform;
class Texture;
struct Mesh;
}  // namespace engine

class WXDigitsCanvasBatch : public engine::Component {
 public:
  // Opaque white, as the hit displays pass it (red in the lowest byte, then green, blue, alpha).
  static constexpr uint32_t kWhite = 0xFFFFFFFFu;

  // --- Settings ---
  std::shared_ptr<engine::Texture> atlas;  // glyphs 0..9, "-", "+"
  int atlasCols = 12;
  int atlasRows = 1;
  float monoAdvance = 0.6f;  // glyph width as a share of the character size
  int maxChars = 10000;
  float defaultVxRight = 120;
  float defaultVyUp = 420;
  float defaultGravity = 1200;
  float defaultDrag = 0.2f;  // per second; 0 or less: none
  float defaultLife = 0.9f;
  bool useUnscaledTime = true;
  bool debugEmitCenterOnEnable = true;

  // --- Live characters: the first `alive` slots of parallel arrays ---
  int alive = 0;
  std::vector<float> posX, posY, vx, vy, size, start, life, xofs, baseA;
  // What the emission asked for (the batch's defaults when it gave nothing).
  std::vector<float> gravity, drag;
  std::vector<uint16_t> glyph;
  std::vector<uint8_t> colR, colG, colB;

  // --- Drawing resources ---
  engine::MeshGraphic* cr = nullptr;
  engine::RectTransform* rt = nullptr;
  engine::Canvas* canvas = nullptr;
  std::shared_ptr<engine::Material> mat;
  std::vector<int> indices;  // six per slot, filled once
  std::vector<char> numBuf;
  std::vector<int> glyphTmp;

  // The live batch: the first one set up wins; empty once it is destroyed.
  static engine::Ref<WXDigitsCanvasBatch> Instance;
  // Ensure() with neither argument.
  static WXDigitsCanvasBatch* Inst() { return Ensure(); }

  // Emits `value` at a world point through `cam` (or the canvas's camera, else the main one).
  static void EmitWorld(int64_t value, engine::Vec3 worldPos, engine::Camera* cam = nullptr, uint32_t color = kWhite,
                        float sizePx = 48, float lifeSec = 0, std::optional<float> vxRight = {},
                        std::optional<float> vyUp = {}, std::optional<float> gravity = {},
                        std::optional<float> drag = {});
  // The same at a point already in the batch's rectangle.
  static void EmitUI(int32_t value, engine::Vec2 anchoredPos, uint32_t color = kWhite, float sizePx = 48,
                     float lifeSec = 0, std::optional<float> vxRight = {}, std::optional<float> vyUp = {},
                     std::optional<float> gravity = {}, std::optional<float> drag = {});
  // The live batch, made under `preferredCanvas` (else the top canvas) when there is none;
  // null without a canvas.
  static WXDigitsCanvasBatch* Ensure(engine::Canvas* preferredCanvas = nullptr,
                                     std::shared_ptr<engine::Texture> forceAtlas = nullptr);
  // Among all canvases, inactive ones included: the active, enabled one of the highest
  // sorting order (the first of equals); else the first found; null when there is none.
  static engine::Canvas* PickTopCanvas();

  void EmitIntWorld(int64_t value, engine::Vec3 worldPos, engine::Camera* cam, uint32_t color, float sizePx,
                    float lifeSec, std::optional<float> vxRight, std::optional<float> vyUp,
                    std::optional<float> gravity, std::optional<float> drag);
  void EmitIntUI(int64_t value, engine::Vec2 anchoredPos, uint32_t color, float sizePx, float lifeSec,
                 std::optional<float> vxRight, std::optional<float> vyUp, std::optional<float> gravity,
                 std::optional<float> drag);
  // Emits the first `n` characters of `chars` centred on `anchored`; characters the strip
  // has no glyph for are skipped, characters beyond `maxChars` live ones dropped.
  void EmitChars(const char* chars, int n, engine::Vec2 anchored, uint32_t color, float sizePx, float lifeSec,
                 float vxRight, float vyUp, float gravity, float drag);

  // The decimal text of `value` at the front of `buffer` ("-" first when negative), whole;
  // answers its length. A buffer too short is replaced first.
  static int IntToChars(int64_t value, std::vector<char>& buffer);
  // A world point as a point of the rectangle from its lower-left corner; false (and 0, 0)
  // without a canvas.
  bool WorldToAnchored(engine::Vec3 world, engine::Camera* worldCam, engine::Vec2& anchored) const;

  // Writes the first `count` slots into the mesh graphic's mesh.
  void SetDirtyMesh(int count);
  void Swap(int a, int b);
  // Whether the batch has its character storage (it has none while disabled for a missing
  // atlas, shader or canvas).
  bool hasStorage() const { return !posX.empty(); }
  // The clock characters age by.
  float Clock() const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Allocate();
  bool meshShown_ = false;  // the mesh holds characters (emptied once when the last expires)
};
