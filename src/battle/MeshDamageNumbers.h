#pragma once
// Floating damage and heal numbers of a whole screen as one mesh of glyph quads from a picture
// of digit glyphs: every live number flies off, falls, slows and disappears after its time,
// and every frame the one mesh is rebuilt, so any count of numbers is one draw. Time is
// unscaled: numbers keep moving while the game is paused or slowed.
//
// Positions (of both the screen and the world operations) are canvas units measured from the
// lower-left corner of the element's rectangle, whatever its pivot.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshGraphic.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

struct DamageNumber {
  engine::Vec2 position;
  engine::Vec2 velocity;
  float gravity = 0;
  float damping = 0;
  float startTime = 0;  // unscaled seconds
  float duration = 0;
  float size = 0;
  engine::Color color;
  int value = 0;
  bool isCritical = false;
  float horizontalOffset = 0;
};

class MeshDamageNumbers : public engine::MeshGraphic {
 public:
  std::shared_ptr<engine::Texture> numberAtlas;
  int atlasColumns = 12;
  int atlasRows = 1;
  int maxCharacters = 2000;
  float characterSize = 36;
  float spacingFactor = 0.7f;
  float defaultDuration = 1.2f;
  float defaultRiseSpeed = 180;
  float defaultSpreadSpeed = 80;
  float defaultGravity = 980;
  float defaultDamping = 0.2f;
  engine::Color defaultDamageColor{1, 0, 0, 1};
  engine::Color criticalDamageColor{1, 235 / 255.0f, 4 / 255.0f, 1};
  engine::Color healColor{0, 1, 0, 1};
  std::vector<DamageNumber> activeNumbers;
  std::vector<char> charBuffer = std::vector<char>(16);

  // The shared component: the one held, else one found in the loaded scenes (inactive ones
  // too), else a new object "DamageNumbers" under the first canvas found.
  static MeshDamageNumbers* Instance();
  static engine::Ref<MeshDamageNumbers> instance;

  // A damage of 0 adds nothing; a duration not above 0 takes the default.
  void ShowDamage(int damage, engine::Vec2 screenPosition, bool isCritical = false, float duration = -1);
  // Through `camera` (else the main camera; nothing without one).
  void ShowDamageWorld(int damage, engine::Vec3 worldPosition, engine::Camera* camera = nullptr, bool isCritical = false,
                       float duration = -1);
  void ShowHeal(int healAmount, engine::Vec2 screenPosition, float duration = -1);
  void ShowHealWorld(int healAmount, engine::Vec3 worldPosition, engine::Camera* camera = nullptr, float duration = -1);
  void ClearAll();

  static int IntToChars(int value, std::vector<char>& buffer);
  // The glyph picture when set, else the material's texture (null: plain white).
  std::shared_ptr<engine::Texture> mainTexture() const override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  void RebuildMesh(engine::Mesh& mesh) override;

 private:
  // A world point as a point of the rectangle from its lower-left corner.
  bool WorldToLocal(engine::Vec3 world, engine::Camera* camera, engine::Vec2& out) const;
  void AssignAtlasToMaterial();
};
