/*
 * Stateless helpers that turn privilege tables into texts and fill lists of reusable rows. The
 * lists belong to the callers, who first hide everything, then ask for entries by index and show
 * the ones they fill. A refill with fewer entries than before therefore leaves the surplus hidden
 * instead of destroying it. Objects are found by path, and a missing one is skipped.
 */
#include "panels/privilege/TeQuanRows.h"

#include "config/HelperMgr.h"
#include "config/TeQuanPackageHelper.h"
#include "config/TeQuanTypeHelper.h"
#include "core/GlobalFunc.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

namespace tequan_rows {

// An argument of 15 that is not a fixed value gives "+15%", and with green set
// "<#19BD44>+15%</color>".
std::string ValueText(ETeQuanType type, int arg, bool green) {
  const bool fixed = HelperMgr::Get<TeQuanTypeHelper>().GetValueType(type) == EValueType::FixedValue;
  std::string text = fixed ? "+" + GlobalFunc::FormatNum(static_cast<int64_t>(arg)) : "+" + std::to_string(arg) + "%";
  return green ? "<#19BD44>" + text + "</color>" : text;
}

std::string Describe(ETeQuanType type, const std::string& value) {
  std::string desc = HelperMgr::Get<TeQuanTypeHelper>().GetDesc(type);
  GlobalFunc::FillBuilder(desc, 0, value);
  return desc;
}

namespace {
// Shared by both list kinds: entry 0 is the template, and clones are appended until entry i
// exists. With 2 entries and i = 4, three copies are made. The result can still be null, for
// instance when a listed object has been destroyed, so callers must check it.
template <typename T>
T* Grow(std::vector<engine::Ref<T>>& list, size_t i) {
  // A destroyed first entry counts like an empty list, since there is nothing left to clone.
  if (list.empty() || !list.front().IsLive()) return nullptr;
  engine::GameObject* first = nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) first = list.front().get();
  else first = list.front()->gameObject();
  // Clones stay in the list, so a later refill finds them by index and makes no new ones.
  while (list.size() <= i) {
    engine::GameObject* copy = engine::Instantiate(first, first->parent());
    if (!copy) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) list.emplace_back(copy);
    else list.emplace_back(copy->GetComponent<T>());
  }
  return list[i].get();
}
}  // namespace

engine::GameObject* RowAt(std::vector<engine::Ref<engine::GameObject>>& rows, size_t i) { return Grow(rows, i); }
UIItem* CellAt(std::vector<engine::Ref<UIItem>>& cells, size_t i) { return Grow(cells, i); }

void HideAll(std::vector<engine::Ref<engine::GameObject>>& rows) {
  for (auto& row : rows)
    if (row.IsLive()) row->SetActive(false);
}

void HideAll(std::vector<engine::Ref<UIItem>>& cells) {
  for (auto& cell : cells)
    if (cell.IsLive()) cell->gameObject()->SetActive(false);
}

void FillPackage(std::vector<engine::Ref<UIItem>>& cells, int lv) {
  // A level without a package leaves the cells as they are, so the caller has to hide them
  // beforehand.
  const auto* gifts = HelperMgr::Get<TeQuanPackageHelper>().GetPackageReward(lv);
  if (!gifts) return;
  size_t i = 0;
  for (const TeQuanPackageConfigItem& gift : *gifts) {
    // The first item id of zero or less ends the package; entries behind it are not read.
    if (gift.item_id <= 0) break;
    UIItem* cell = CellAt(cells, i++);
    if (!cell) return;
    cell->Init(gift.item_id, gift.item_cnt);
    cell->gameObject()->SetActive(true);
  }
}

engine::Text* TextAt(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::GameObject* obj = root;
  if (!path.empty()) {
    engine::Transform* t = root->transform()->Find(path);
    if (!t) return nullptr;
    obj = t->gameObject();
  }
  return obj->GetComponent<engine::Text>();
}

// A missing root, path or text component comes back from TextAt as null, and the value is then
// dropped.
void SetTextAt(engine::GameObject* root, const std::string& path, const std::string& value) {
  if (engine::Text* text = TextAt(root, path)) text->SetText(value);
}

void ShowAt(engine::GameObject* root, const std::string& path, bool on) {
  if (!root) return;
  if (engine::Transform* t = root->transform()->Find(path)) t->gameObject()->SetActive(on);
}

std::string Lang(const std::string& key, const std::string& arg0) {
  std::string text = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(text, 0, arg0);
  return text;
}

}  // namespace tequan_rows
