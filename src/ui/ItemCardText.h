#pragma once
// The lines the item cards share (the item detail card and the buy-item card): the attribute
// requirement, and the material lines of a combinable item.
#include <string>
#include <utility>

#include "config/ConfigEnums.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace item_card {

engine::Color Hex(const std::string& text);
// The line's parent holds its label, so showing a line shows its parent.
void ShowParent(const engine::Ref<engine::Text>& text, bool on);
// What an item asks of the player: learning the manual's art, or wearing the piece (which
// wins); `EAttribute::None` and 0 without either.
std::pair<EAttribute, int> Requirement(int artId, int equipId);
// "bag_need_attr_desc" in red while the player's attribute is below `need`, else green.
void FillRequirement(const engine::Ref<engine::Text>& txtNeed, bool shown, EAttribute attribute, int need);
// The material lines of a combinable item: green for a material the player holds.
void FillMaterials(int itemId, const engine::Ref<engine::Text>& txtJuan1, const engine::Ref<engine::Text>& txtJuan2,
                   const engine::Ref<engine::Text>& txtJuan3);

// The description of a buy card (the buy-item card and the ingot shop's detail): the provided
// value of a piece or the item's first description, the art's talent stars, the requirement
// (shown only when there is one), the small type with its unique mark, the learnt mark and the
// material lines.
struct Description {
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::GameObject> talentObj;
  engine::Ref<engine::Text> txtNeed;
  engine::Ref<engine::Text> txtlittleType;
  engine::Ref<engine::GameObject> learnFlag;
  engine::Ref<engine::Text> txtJuan1, txtJuan2, txtJuan3;
};
void FillDescription(int itemId, const Description& card);

}  // namespace item_card
