/*
 * Sets the privileges of two levels side by side. The class has no Start of its own: Init must be
 * called with the old level once the module has already risen, because the new level is read from
 * the module. LevelMap reduces each level to one value per type, and Init looks up each new type
 * among the old ones to choose the look of its row. OnGetClick claims the package and closes the
 * panel.
 */
#include "panels/privilege/UITeQuanUpgradePanel.h"

#include <algorithm>
#include <utility>

#include "config/HelperMgr.h"
#include "config/TeQuanLvArgHelper.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"
#include "panels/privilege/TeQuanRows.h"
#include "ui/DelayDelete.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UITeQuanUpgradePanel, engine::Component) {
  type.Field("txtOldLv", &UITeQuanUpgradePanel::txtOldLv);
  type.Field("txtNewLv", &UITeQuanUpgradePanel::txtNewLv);
  type.Field("teQuanDetail", &UITeQuanUpgradePanel::teQuanDetail);
  type.Field("additiveList", &UITeQuanUpgradePanel::additiveList);
  type.Field("packageItemList", &UITeQuanUpgradePanel::packageItemList);
  type.Method("OnGetClick", &UITeQuanUpgradePanel::OnGetClick);
}

namespace {
TeQuan& Module() { return PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan); }

// Type -> argument of a level's rows: a later row of a type overwrites the value and the type
// keeps the place of its first row.
std::vector<std::pair<ETeQuanType, int>> LevelMap(int lv) {
  std::vector<std::pair<ETeQuanType, int>> map;
  const TeQuanLvArgHelper& args = HelperMgr::Get<TeQuanLvArgHelper>();
  const std::vector<int>* rows = args.GetTeQuanList(lv);
  // A level without a list gives an empty result, so after a rise from such a level every
  // privilege counts as new.
  if (!rows) return map;
  for (int index : *rows) {
    const ETeQuanType type = args.GetTeQuanTypeByIndex(index);
    const int arg = args.GetTeQuanArgByIndex(index);
    // Rows (A, 5), (B, 1), (A, 8) end as (A, 8), (B, 1). The linear search keeps the table's
    // order, which a sorted map would lose.
    auto it = std::find_if(map.begin(), map.end(), [type](const auto& e) { return e.first == type; });
    if (it == map.end()) map.emplace_back(type, arg);
    else it->second = arg;
  }
  return map;
}
}  // namespace

void UITeQuanUpgradePanel::Clear() {
  tequan_rows::HideAll(additiveList);
  tequan_rows::HideAll(packageItemList);
}

// Can be called again on the same panel, since it hides the old rows and cells before filling.
void UITeQuanUpgradePanel::Init(int oldlv) {
  using namespace tequan_rows;
  Clear();
  const int now = Module().GetTeQuanLv();
  if (txtNewLv.IsLive()) txtNewLv->SetText(std::to_string(now));
  if (txtOldLv.IsLive()) txtOldLv->SetText(std::to_string(oldlv));
  SetTextAt(teQuanDetail.get(), "TitleLv/bg/txtLv", Lang("tequan_lv", std::to_string(now)));
  const auto oldMap = LevelMap(oldlv);
  const auto newMap = LevelMap(now);
  size_t i = 0;
  // Only the new level's types are walked; a type found in the old level alone gets no row.
  for (const auto& [type, v] : newMap) {
    engine::GameObject* row = RowAt(additiveList, i++);
    if (!row) break;
    // The type is copied in the capture because C++17 does not let a lambda capture a structured
    // binding by name.
    auto old = std::find_if(oldMap.begin(), oldMap.end(), [t = type](const auto& e) { return e.first == t; });
    const bool had = old != oldMap.end();
    const int o = had ? old->second : 0;
    // Three cases: a change from 10 to 15 shows both values with the image between the texts
    // switched on; an unchanged 10 shows one green value; a type the old level lacked shows one
    // green value plus the new flag set below.
    if (had && o != v) {
      ShowAt(row, "Image", true);
      SetTextAt(row, "txtAdditive", Describe(type, ValueText(type, o, false)));
      SetTextAt(row, "txtNewAdditive", "<#19BD44>" + ValueText(type, v, false) + "</color>");
    } else {
      ShowAt(row, "Image", false);
      SetTextAt(row, "txtAdditive", Describe(type, ValueText(type, v, true)));
      // Emptied explicitly, as a reused row, or a clone of the first one, may still carry a value.
      SetTextAt(row, "txtNewAdditive", "");
    }
    // Written in both directions for the same reason: a clone starts with the flag state of the
    // row it was copied from.
    ShowAt(row, "xing/newFlag", !had);
    row->SetActive(true);
  }
  SetTextAt(teQuanDetail.get(), "TitlePackage/bg/txtLv", Lang("tequan_lv_package", std::to_string(now)));
  FillPackage(packageItemList, now);
}

void UITeQuanUpgradePanel::OnGetClick() {
  // Claims for the level the player has at the click, and a refusal leaves the panel open.
  if (!Module().GetPackageReward(Module().GetTeQuanLv())) return;
  if (auto* close = GetComponent<DelayDelete>()) close->StartDelete();
  else engine::GameObject::Destroy(gameObject());
  // Goes through the event manager and touches no member, so it may follow the destruction above.
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
}
