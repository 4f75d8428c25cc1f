/*
 * Shows the artifacts the player owns: a button that opens the list, the list panel and its rows.
 * ClickBtn opens the panel with no callback, because the panel fills itself from Start. Init makes
 * one row from hasItemClone per owned id and calls the row's Init, which takes its texts from the
 * artifact table.
 */
#include "panels/attribute/UIAttributeShenqiPanel.h"

#include "core/UIOpenPanelMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/attribute/AttributeAccess.h"

REGISTER_COMPONENT(UIAttributeShenqiBtn, engine::Component) {
  type.Method("Refresh", &UIAttributeShenqiBtn::Refresh);
  type.Method("ClickBtn", &UIAttributeShenqiBtn::ClickBtn);
}

REGISTER_COMPONENT(UIAttributeShenqiHasItem, engine::Component) {
  type.Field("shenqiId", &UIAttributeShenqiHasItem::shenqiId);
  type.Field("nameTxt", &UIAttributeShenqiHasItem::nameTxt);
  type.Field("txtEffectDesc", &UIAttributeShenqiHasItem::txtEffectDesc);
}

REGISTER_COMPONENT(UIAttributeShenqiPanel, engine::Component) {
  type.Field("hasItemClone", &UIAttributeShenqiPanel::hasItemClone);
  type.Field("hasItemParent", &UIAttributeShenqiPanel::hasItemParent);
  type.Method("Close", &UIAttributeShenqiPanel::Close);
}

// With no artifact owned, the button switches off its own object. Refresh has to be called again
// from outside when the count changes, since the class subscribes to no event.
void UIAttributeShenqiBtn::Refresh() { gameObject()->SetActive(attribute_view::Hall().GetShenQiNum() > 0); }

void UIAttributeShenqiBtn::ClickBtn() {
  // Without the backdrop: the panel behind (attribute panel or rebirth hall) stays for the way back.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->NoBlurOpenPanelCall(kListPanel, nullptr);
}

void UIAttributeShenqiHasItem::Init(int32_t id) {
  shenqiId = id;
  const ShenQiHelper& table = attribute_view::Artifacts();
  if (nameTxt.IsLive()) nameTxt->SetText(table.GetNameById(id));
  if (txtEffectDesc.IsLive()) txtEffectDesc->SetText(table.GetEffectDesc_ById(id));
}

void UIAttributeShenqiPanel::Init() {
  // The row template, the scroll view and its content are all needed before the first row is made;
  // if one is missing, the list stays empty.
  if (!hasItemClone || !hasItemParent.IsLive() || !hasItemParent->content.IsLive()) {
    engine::Log::Error("UIAttributeShenqiPanel: the template lacks its row or its scroll content");
    return;
  }
  engine::GameObject* content = hasItemParent->content->gameObject();
  // A copy: a row's Init never changes the list, but the module owns it.
  const std::vector<int32_t> owned = attribute_view::Hall().GetCurAllShenqiList();
  for (int32_t id : owned) {
    engine::GameObject* row = engine::Instantiate(*hasItemClone, content);
    if (!row) continue;
    row->SetActive(true);
    if (auto* item = row->GetComponent<UIAttributeShenqiHasItem>()) item->Init(id);
  }
  // Set after the loop, so the scroll position applies to the filled list and not to an empty one.
  hasItemParent->SetVerticalNormalizedPosition(0);
}

void UIAttributeShenqiPanel::Close() { engine::GameObject::Destroy(gameObject()); }
