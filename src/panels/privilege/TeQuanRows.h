#pragma once
// What the privilege panels share: the look of a privilege's value, the row lists whose first
// row is the template for more, and the gift cells of a level's package.
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}
class UIItem;

namespace tequan_rows {

// "+{0}" of a fixed value in myriad units, "+{0}%" of any other; `green` wraps it in the
// colour of a gain.
std::string ValueText(ETeQuanType type, int arg, bool green);
// The type's description with {0} = `value`.
std::string Describe(ETeQuanType type, const std::string& value);
// Row i of the list, cloning the first row under the same parent while the list is short;
// null for an empty list.
engine::GameObject* RowAt(std::vector<engine::Ref<engine::GameObject>>& rows, size_t i);
UIItem* CellAt(std::vector<engine::Ref<UIItem>>& cells, size_t i);
// Hides every row or cell.
void HideAll(std::vector<engine::Ref<engine::GameObject>>& rows);
void HideAll(std::vector<engine::Ref<UIItem>>& cells);
// The level's gift cells, up to the first empty pair.
void FillPackage(std::vector<engine::Ref<UIItem>>& cells, int lv);
// The text of the object at `path` under `root` (the root itself for an empty path).
engine::Text* TextAt(engine::GameObject* root, const std::string& path);
void SetTextAt(engine::GameObject* root, const std::string& path, const std::string& value);
void ShowAt(engine::GameObject* root, const std::string& path, bool on);
// A text key with {0} filled.
std::string Lang(const std::string& key, const std::string& arg0);

}  // namespace tequan_rows
