/*
 * Registers the component classes of the page and the imprint panels, and installs two hooks
 * through which a caller that holds only the page object can read its selection or redraw it. The
 * reset takes out both hooks.
 */
#include "panels/wuxue/WuXuePanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/wuxue/UIWuXuePanel.h"
#include "panels/wuxue/UIWuXueTaYinPanel.h"
#include "panels/wuxue/UIWuXueTaYinSelectPanel.h"
#include "ui/PanelHooks.h"

void RegisterWuXuePanels() {
  engine::RegisterComponents<UIWuXuePanel, UIWuXueNameItem, WuXueBtn, UIWuXueTaYinPanel, UIWuXueTaYinSelectPanel,
                             UIWuXueTaYinSelectItem, UIWuXueTaYinSuccessPanel, WuXueTaYinBtn>();
  // A null page, or one without the panel component, answers 0 instead of failing.
  PanelHooks::GetWuXuePanelSelected.Install([](engine::GameObject* page) {
    auto* panel = page ? page->GetComponent<UIWuXuePanel>() : nullptr;
    return panel ? panel->selectId : 0;
  });
  PanelHooks::RefreshWuXuePanel.Install([](engine::GameObject* page, bool isReset) {
    if (auto* panel = page ? page->GetComponent<UIWuXuePanel>() : nullptr) panel->Refresh(isReset);
  });
}

void ResetWuXuePanels() {
  PanelHooks::GetWuXuePanelSelected.Reset();
  PanelHooks::RefreshWuXuePanel.Reset();
}
