#include "ui/ItemWidgets.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/AttributeBox.h"
#include "ui/ColorText.h"
#include "ui/CurrencyBox.h"
#include "ui/FlyCurrencyToPos.h"
#include "ui/ItemIcon.h"
#include "ui/UIFlyCurrency.h"
#include "ui/UIItem.h"
#include "ui/UIItemDetailPanel.h"
#include "ui/UIItemResumeState.h"
#include "ui/UIResumeButton.h"
#include "ui/UITalentAddin.h"
#include "ui/ZhuJueBox.h"

void RegisterItemWidgets() {
  engine::RegisterComponents<
      // item cells, icons, currency boxes and the item card
      UIItem, ItemIcon, CurrencyBox, CurrencyIconShow, UICurrencyTextAddin, UIItemDetailPanel, UIItemResumeState,
      // prices and their colours
      UIResumeButton, UIGrayButton, ColorText,
      // coins, attribute and hero boxes, talent stars
      FlyCurrencyToPos, UIFlyCurrency, AttributeBox, ZhuJueBox, UITalentAddin>();
}
