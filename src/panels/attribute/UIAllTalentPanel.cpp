/*
 * Fills a scroll list with one row per talent in the talent table, optionally marking those the
 * player currently has. The panel's Init clones the template row under the scroll content and
 * passes each clone its id; the row's Init then looks up its own texts and mark. Close destroys
 * the whole panel object.
 */
#include "panels/attribute/UIAllTalentPanel.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/attribute/AttributeAccess.h"

REGISTER_COMPONENT(UIAllTalentItem, engine::Component) {
  type.Field("talentId", &UIAllTalentItem::talentId);
  type.Field("txtName", &UIAllTalentItem::txtName);
  type.Field("txtEffectDesc", &UIAllTalentItem::txtEffectDesc);
  type.Field("activeFlag", &UIAllTalentItem::activeFlag);
}

REGISTER_COMPONENT(UIAllTalentPanel, engine::Component) {
  type.Field("ItemClone", &UIAllTalentPanel::ItemClone);
  type.Field("ItemParent", &UIAllTalentPanel::ItemParent);
  type.Method("Close", &UIAllTalentPanel::Close);
}

// Each reference is checked by itself, so a template may leave out any of the three widgets and
// the others are still filled.
void UIAllTalentItem::Init(int32_t id, bool isShowFlag) {
  talentId = id;
  const TalentHelper& table = attribute_view::TalentTable();
  if (txtName.IsLive()) txtName->SetText(table.GetTalentName(id));
  if (txtEffectDesc.IsLive()) txtEffectDesc->SetText(table.GetTalentDesc(id));
  const auto& owned = attribute_view::Talents().GetCurTalent();
  // With isShowFlag false no row is marked, whatever the player has.
  const bool mark = isShowFlag && std::find(owned.begin(), owned.end(), id) != owned.end();
  if (activeFlag.IsLive()) activeFlag->SetActive(mark);
}

// Expects to run once per panel, as rows are appended to whatever the content already holds.
void UIAllTalentPanel::Init(bool isShowFlag) {
  if (!ItemClone || !ItemParent.IsLive() || !ItemParent->content.IsLive()) {
    engine::Log::Error("UIAllTalentPanel: the template lacks its row or its scroll content");
    return;
  }
  engine::GameObject* content = ItemParent->content->gameObject();
  const TalentHelper& table = attribute_view::TalentTable();
  for (int i = 0; i < table.GetLen(); ++i) {
    engine::GameObject* row = engine::Instantiate(*ItemClone, content);
    if (!row) continue;
    // The clone may start out inactive when its template row is kept hidden.
    row->SetActive(true);
    if (auto* item = row->GetComponent<UIAllTalentItem>()) item->Init(table.GetTalentIdByIndex(i), isShowFlag);
  }
  // 0 is the bottom end in the engine's convention.
  ItemParent->SetVerticalNormalizedPosition(0);
}

void UIAllTalentPanel::Close() { engine::GameObject::Destroy(gameObject()); }
