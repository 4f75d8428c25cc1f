#pragma once
// The reward cells of a level boss, shared by the detail panel and the victory panel: silver
// and automatic-attack experience from the item-cell template, and the pre-placed cell
// "ExtraEXP" with the artifacts' extra experience when they grant any.
#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class TemplateAsset;
}  // namespace engine

namespace boss_rewards {
// The artifacts' extra experience on `exp` (0 without an experience artifact).
int64_t ExtraExp(int exp);
// Fills `parent`; `extraLast` moves "ExtraEXP" behind the two new cells.
void Fill(const std::shared_ptr<engine::TemplateAsset>& itemPref, engine::GameObject* parent, int bossId,
          bool extraLast);
}  // namespace boss_rewards
