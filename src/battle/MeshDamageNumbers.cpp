/*
 * Keeps a list of flying numbers and turns it into one mesh of textured quads. The Show methods
 * append an entry with its launch values, Update moves the entries and drops expired ones, and
 * RebuildMesh lays out their digits. Each change to the list ends in MeshChanged, which asks for
 * the rebuild. The world variants first convert their point with WorldToLocal and then take the
 * same path as the screen ones.
 */
#include "battle/MeshDamageNumbers.h"

#include <algorithm>

#include "battle/DigitGlyphs.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Shader.h"
#include "engine/scene/FindObjects.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"

using engine::Vec2;
using engine::Vec3;

engine::Ref<MeshDamageNumbers> MeshDamageNumbers::instance;

namespace {
// The shaders an element of this kind may draw with, in order of preference.
constexpr std::string_view kDefaultShaders[] = {engine::Shader::kSpriteLit2D, engine::Shader::kSpriteDefault,
                                                engine::Shader::kUiDefault};
}  // namespace

MeshDamageNumbers* MeshDamageNumbers::Instance() {
  if (MeshDamageNumbers* held = instance.get()) return held;
  if (auto* found = engine::FindObjectOfType<MeshDamageNumbers>(true)) {
    instance = found;
    return found;
  }
  auto* go = engine::GameObject::Create("DamageNumbers", nullptr, true);
  if (auto* canvas = engine::FindObjectOfType<engine::Canvas>(true)) go->SetParent(canvas->gameObject(), false);
  auto* made = go->AddComponent<MeshDamageNumbers>();
  instance = made;
  return made;
}

// --- Showing ---

void MeshDamageNumbers::ShowDamage(int damage, Vec2 screenPosition, bool isCritical, float duration) {
  if (damage == 0) return;
  DamageNumber n;
  n.position = screenPosition;
  // Only the sideways speed is random. With the defaults, and leaving damping aside, a number
  // rises at 180 against a gravity of 980, so it peaks after about 0.18 s some 17 units up, then
  // falls for the rest of its 1.2 s.
  n.velocity = {engine::Random::Range(-defaultSpreadSpeed, defaultSpreadSpeed), defaultRiseSpeed};
  n.gravity = defaultGravity;
  n.damping = defaultDamping;
  n.startTime = static_cast<float>(engine::Time::unscaledTime());
  n.duration = duration > 0 ? duration : defaultDuration;
  n.size = characterSize;
  n.color = isCritical ? criticalDamageColor : defaultDamageColor;
  n.value = damage;
  n.isCritical = isCritical;
  // This shift is added only when the quads are laid out and takes no part in the motion. It keeps
  // numbers launched from the same point from covering each other exactly.
  n.horizontalOffset = engine::Random::Range(-5.0f, 5.0f);
  activeNumbers.push_back(n);
  MeshChanged();
}

void MeshDamageNumbers::ShowHeal(int healAmount, Vec2 screenPosition, float duration) {
  if (healAmount == 0) return;
  DamageNumber n;
  n.position = screenPosition;
  // Heals fly more calmly than damage: half the sideways spread, 0.8 of the rise speed and 0.7 of
  // the gravity. With the defaults that is 144 up against 686 down, shown for 1.8 s.
  n.velocity = {engine::Random::Range(-0.5f * defaultSpreadSpeed, 0.5f * defaultSpreadSpeed), 0.8f * defaultRiseSpeed};
  n.gravity = 0.7f * defaultGravity;
  n.damping = defaultDamping;
  n.startTime = static_cast<float>(engine::Time::unscaledTime());
  n.duration = duration > 0 ? duration : 1.5f * defaultDuration;
  n.size = characterSize;
  n.color = healColor;
  n.value = healAmount;
  n.isCritical = false;
  n.horizontalOffset = engine::Random::Range(-3.0f, 3.0f);
  activeNumbers.push_back(n);
  MeshChanged();
}

bool MeshDamageNumbers::WorldToLocal(Vec3 world, engine::Camera* camera, Vec2& out) const {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
  // Into the rectangle through the canvas's own camera (none for a screen overlay), so the
  // point lands where the world point is seen on every kind of canvas.
  engine::Canvas* c = canvas();
  Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, c ? c->eventCamera() : nullptr,
                                                                        local))
    return false;
  engine::Rect box = rt->rect();
  // The local point is measured from the pivot, so the lower-left corner is subtracted. In a
  // rectangle 800 wide with a centred pivot xMin is -400, and a local x of 100 becomes 500.
  // RebuildMesh adds the corner back.
  out = {local.x - box.xMin(), local.y - box.yMin()};
  return true;
}

void MeshDamageNumbers::ShowDamageWorld(int damage, Vec3 worldPosition, engine::Camera* camera, bool isCritical,
                                        float duration) {
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  Vec2 p;
  if (WorldToLocal(worldPosition, camera, p)) ShowDamage(damage, p, isCritical, duration);
}

void MeshDamageNumbers::ShowHealWorld(int healAmount, Vec3 worldPosition, engine::Camera* camera, float duration) {
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  Vec2 p;
  if (WorldToLocal(worldPosition, camera, p)) ShowHeal(healAmount, p, duration);
}

void MeshDamageNumbers::ClearAll() {
  activeNumbers.clear();
  MeshChanged();
}

int MeshDamageNumbers::IntToChars(int value, std::vector<char>& buffer) {
  return DigitGlyphs::IntToChars(value, buffer, 16);
}

std::shared_ptr<engine::Texture> MeshDamageNumbers::mainTexture() const {
  if (numberAtlas) return numberAtlas;
  return material ? material->mainTexture : nullptr;
}

// --- Every frame ---

void MeshDamageNumbers::Update() {
  if (activeNumbers.empty()) return;
  float now = static_cast<float>(engine::Time::unscaledTime());
  float dt = engine::Time::unscaledDeltaTime();
  // Walking from the back lets erase shift only entries that were already handled. The order of
  // the rest is kept, so later numbers still draw over earlier ones.
  for (int i = static_cast<int>(activeNumbers.size()) - 1; i >= 0; --i) {
    DamageNumber& n = activeNumbers[static_cast<size_t>(i)];
    if (now - n.startTime >= n.duration) {
      activeNumbers.erase(activeNumbers.begin() + i);
      continue;
    }
    // Damping removes a share of the speed per second: at 0.2 and a frame of 0.02 s, k is 0.996.
    // Gravity goes into the speed before the damping, and the position then moves by the new
    // speed.
    float k = 1 - dt * n.damping;
    n.velocity.x = n.velocity.x * k;
    n.velocity.y = (n.velocity.y - dt * n.gravity) * k;
    n.position.x += dt * n.velocity.x;
    n.position.y += dt * n.velocity.y;
  }
  // The mesh is rebuilt while numbers live, and once more to empty it after the last.
  MeshChanged();
}

void MeshDamageNumbers::RebuildMesh(engine::Mesh& mesh) {
  // Clearing comes before the early return, so the rebuild after the last number has expired
  // leaves an empty mesh instead of the old quads.
  mesh.Clear();
  if (!numberAtlas || activeNumbers.empty()) return;
  if (material && material->mainTexture != numberAtlas) material->mainTexture = numberAtlas;
  int cols = std::max(1, atlasColumns), rows = std::max(1, atlasRows);
  engine::RectTransform* rt = rectTransform();
  engine::Rect box = rt ? rt->rect() : engine::Rect();
  // The rectangle's lower-left corner in local space is -(W, H) x pivot.
  float left = box.xMin(), bottom = box.yMin();
  int glyphs = 0;
  for (const DamageNumber& n : activeNumbers) {
    // The limit counts glyphs drawn, not numbers. The oldest entries come first, so the newest are
    // left out when it is reached, and a number can be cut between two digits.
    if (glyphs >= maxCharacters) break;
    int count = IntToChars(n.value, charBuffer);
    float s = n.size;
    // Centres the row of digits on the number's position. For three digits of size 36 and a
    // spacing of 0.7 the step is 25.2, so the first centre lies 25.2 to the left, the second on
    // the position and the third 25.2 to the right.
    float first = n.position.x + n.horizontalOffset - s * static_cast<float>(count - 1) * spacingFactor / 2;
    float y0 = n.position.y + bottom - s / 2, y1 = y0 + s;
    engine::Color32 c = engine::Color32::From(n.color);
    for (int j = 0; j < count && glyphs < maxCharacters; ++j) {
      int g = DigitGlyphs::MapGlyph(charBuffer[static_cast<size_t>(j)]);
      // A character without a glyph draws nothing and does not count towards the limit, but j
      // still advances, so its place stays as a gap.
      if (g < 0) continue;
      float cx = first + s * static_cast<float>(j) * spacingFactor + left;
      float x0 = cx - s / 2, x1 = cx + s / 2;
      engine::Rect uv = DigitGlyphs::GlyphUv(g, cols, rows);
      // Read before the four corners are added, so the indices below refer to this quad. The
      // corners run lower left, lower right, upper right, upper left, and the two triangles share
      // the diagonal from corner 0 to corner 2.
      int base = mesh.vertexCount();
      mesh.vertices.push_back({x0, y0, 0});
      mesh.vertices.push_back({x1, y0, 0});
      mesh.vertices.push_back({x1, y1, 0});
      mesh.vertices.push_back({x0, y1, 0});
      mesh.uv.push_back({uv.xMin(), uv.yMin()});
      mesh.uv.push_back({uv.xMax(), uv.yMin()});
      mesh.uv.push_back({uv.xMax(), uv.yMax()});
      mesh.uv.push_back({uv.xMin(), uv.yMax()});
      for (int k = 0; k < 4; ++k) mesh.colors.push_back(c);
      for (int t : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(base + t);
      ++glyphs;
    }
  }
}

// --- Life cycle ---

void MeshDamageNumbers::Awake() {
  // A component already held stays the shared one; a second one waking later does not replace it.
  if (!instance) instance = this;
  // The element can span the screen, so it must not catch the taps meant for what lies beneath.
  raycastTarget = false;
  bool known = false;
  if (material)
    for (std::string_view s : kDefaultShaders) known = known || material->shader == s;
  // A material with one of the listed shaders is kept. Any other, or none, is replaced by a new
  // material with the first shader that can be found; if none can, the material stays as it was.
  if (!known) {
    for (std::string_view s : kDefaultShaders)
      if (const engine::Shader* shader = engine::Shader::Find(s)) {
        SetMaterial(std::make_shared<engine::Material>(shader->name()));
        break;
      }
  }
  // Has to follow the choice of material, because a material made above does not carry the atlas
  // yet.
  AssignAtlasToMaterial();
}

// Repeated on enabling, so an atlas or material exchanged while the component was off is picked
// up.
void MeshDamageNumbers::OnEnable() { AssignAtlasToMaterial(); }

void MeshDamageNumbers::AssignAtlasToMaterial() {
  if (numberAtlas && material) {
    material->mainTexture = numberAtlas;
    SetMaterialDirty();
  }
}

REGISTER_COMPONENT(MeshDamageNumbers, engine::MeshGraphic) {
  type.Field("numberAtlas", &MeshDamageNumbers::numberAtlas);
  type.Field("atlasColumns", &MeshDamageNumbers::atlasColumns);
  type.Field("atlasRows", &MeshDamageNumbers::atlasRows);
  type.Field("maxCharacters", &MeshDamageNumbers::maxCharacters);
  type.Field("characterSize", &MeshDamageNumbers::characterSize);
  type.Field("spacingFactor", &MeshDamageNumbers::spacingFactor);
  type.Field("defaultDuration", &MeshDamageNumbers::defaultDuration);
  type.Field("defaultRiseSpeed", &MeshDamageNumbers::defaultRiseSpeed);
  type.Field("defaultSpreadSpeed", &MeshDamageNumbers::defaultSpreadSpeed);
  type.Field("defaultGravity", &MeshDamageNumbers::defaultGravity);
  type.Field("defaultDamping", &MeshDamageNumbers::defaultDamping);
  type.Field("defaultDamageColor", &MeshDamageNumbers::defaultDamageColor);
  type.Field("criticalDamageColor", &MeshDamageNumbers::criticalDamageColor);
  type.Field("healColor", &MeshDamageNumbers::healColor);
}
