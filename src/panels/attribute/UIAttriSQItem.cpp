/*
 * Fills an artifact icon and the detail card that a tap on it opens. Both read names and texts
 * from the artifact table and ownership from the hall, through attribute_view. The icon hands only
 * its artifact id to the card: ClickIcon opens the panel, and the callback runs Init on the card
 * with that id. Neither class listens for changes in ownership, so what they show dates from the
 * last Init or Refresh.
 */
#include "panels/attribute/UIAttriSQItem.h"

#include "core/UIOpenPanelMgr.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/attribute/AttributeAccess.h"

REGISTER_COMPONENT(UIAttriSQItem, engine::Component) {
  type.Field("shenqiId", &UIAttriSQItem::shenqiId);
  type.Field("nameTxt", &UIAttriSQItem::nameTxt);
  type.Field("iconImg", &UIAttriSQItem::iconImg);
  type.Field("haveGuang", &UIAttriSQItem::haveGuang);
  type.Method("ClickIcon", &UIAttriSQItem::ClickIcon);
}

REGISTER_COMPONENT(UIAttriShenQiDetailPanel, engine::Component) {
  type.Field("txtName", &UIAttriShenQiDetailPanel::txtName);
  type.Field("imgIcon", &UIAttriShenQiDetailPanel::imgIcon);
  type.Field("txtEffectDesc", &UIAttriShenQiDetailPanel::txtEffectDesc);
  type.Field("txtDesc", &UIAttriShenQiDetailPanel::txtDesc);
  type.Field("haveFlag", &UIAttriShenQiDetailPanel::haveFlag);
  type.Method("Close", &UIAttriShenQiDetailPanel::Close);
}

void UIAttriSQItem::Init() {
  // An icon of an artifact the table lacks would show nothing true: it is hidden, with a note.
  if (!attribute_view::Artifacts().idDic.count(shenqiId)) {
    engine::Log::Warning("UIAttriSQItem: " + gameObject()->Path() + " shows the artifact " + std::to_string(shenqiId) +
                         ", which the artifact table lacks; the icon is hidden");
    gameObject()->SetActive(false);
    return;
  }
  attribute_view::LoadArtifactIcon(shenqiId, iconImg.get());
  if (nameTxt.IsLive()) nameTxt->SetText(attribute_view::Artifacts().GetNameById(shenqiId));
  // Ownership is asked once and drives the glow, the icon tint and the name colour together, so
  // the three cannot disagree.
  const bool owned = attribute_view::Hall().ContainShenQi(shenqiId);
  if (haveGuang.IsLive()) haveGuang->SetActive(owned);
  if (iconImg.IsLive()) iconImg->SetColor(owned ? engine::Color::White() : attribute_view::kDimIcon);
  if (nameTxt.IsLive()) nameTxt->SetColor(owned ? engine::Color::White() : attribute_view::kDimName);
}

// The callback captures a copy of shenqiId and not the item, so it stays valid even if this icon
// is destroyed before the panel is ready.
void UIAttriSQItem::ClickIcon() {
  // Without the backdrop, so the attribute panel stays behind the card.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->NoBlurOpenPanelCall(kCardPanel, [id = shenqiId](engine::GameObject* panel) {
      if (auto* card = panel->GetComponent<UIAttriShenQiDetailPanel>()) card->Init(id);
    });
}

void UIAttriShenQiDetailPanel::Init(int32_t shenqiId) {
  // The id is stored before anything else because Refresh, called last and also open to later
  // calls, looks the ownership up by it.
  id = shenqiId;
  attribute_view::LoadArtifactIcon(id, imgIcon.get());
  const ShenQiHelper& table = attribute_view::Artifacts();
  if (txtName.IsLive()) txtName->SetText(table.GetNameById(id));
  if (txtEffectDesc.IsLive()) txtEffectDesc->SetText(table.GetEffectDesc_ById(id));
  if (txtDesc.IsLive()) txtDesc->SetText(table.GetDesc_ById(id));
  Refresh();
}

void UIAttriShenQiDetailPanel::Refresh() {
  if (haveFlag.IsLive()) haveFlag->SetActive(attribute_view::Hall().ContainShenQi(id));
}

void UIAttriShenQiDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
