/*
 * Fills the talent line of the attribute panel and opens the talent list from its tip button. Init
 * runs from Start: with no ladder level passed it hides the talent block and stops there,
 * otherwise it writes the current talents into the block's name text.
 */
#include "panels/attribute/UIAttributePanel.h"

#include "core/UIOpenPanelMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"
#include "panels/attribute/AttributeAccess.h"
#include "panels/attribute/UIAllTalentPanel.h"

REGISTER_COMPONENT(UIAttributePanel, engine::Component) {
  type.Field("Talent", &UIAttributePanel::Talent);
  type.Method("OnTipClick", &UIAttributePanel::OnTipClick);
}

void UIAttributePanel::Init() {
  const bool cleared = attribute_view::Hall().GetPassLvCnt() > 0;
  if (Talent.IsLive()) Talent->SetActive(cleared);
  if (!cleared) return;
  engine::GameObject* line = attribute_view::ChildAt(Talent.get(), "txtTalentName");
  auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  const auto& talents = attribute_view::Talents().GetCurTalent();
  // The block stays visible with no talent held; the line then reads no_talent_desc instead of
  // keeping the template's text.
  text->SetText(talents.empty() ? HelperMgr::GetLang1("no_talent_desc") : attribute_view::TalentLine(talents));
}

void UIAttributePanel::OnTipClick() {
  // Opened without the backdrop, so it does not replace this panel and the player comes back here.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->NoBlurOpenPanelCall(kTalentListPanel, [](engine::GameObject* panel) {
      if (auto* list = panel->GetComponent<UIAllTalentPanel>()) list->Init(true);
    });
}
