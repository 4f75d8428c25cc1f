/*
 * Registers the components of the attribute panel, talent list and artifact views in one call; a
 * new component class for these views joins the template list.
 */
#include "panels/attribute/AttributePanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/attribute/UIAllTalentPanel.h"
#include "panels/attribute/UIAttriSQItem.h"
#include "panels/attribute/UIAttributePanel.h"
#include "panels/attribute/UIAttributeShenqiPanel.h"

void RegisterAttributePanels() {
  engine::RegisterComponents<UIAttributePanel, UIAllTalentPanel, UIAllTalentItem, UIAttributeShenqiBtn,
                             UIAttributeShenqiPanel, UIAttributeShenqiHasItem, UIAttriSQItem, UIAttriShenQiDetailPanel>();
}
