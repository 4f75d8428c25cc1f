/*
 * Fills one material row from a config id, comparing the amount the currency data holds with the
 * amount needed.
 */
#include "panels/bag/UIBagUpgradeItem.h"

#include <string>

#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIBagUpgradeItem, engine::Component) {
  type.Field("item", &UIBagUpgradeItem::item);
  type.Field("txtNum", &UIBagUpgradeItem::txtNum);
}

void UIBagUpgradeItem::Init(int configId, int needNum) {
  if (item.IsLive()) item->Init(configId);
  const int64_t have = PlayerData::GetCurrency().GetValue(configId);
  // Holding exactly the need counts as enough: 5 of 5 takes the additive colour, 4 of 5 the
  // deficient one.
  const std::string colour = have < needNum ? GlobalFunc::GetDeficientColor() : GlobalFunc::GetAdditiveColor();
  if (txtNum.IsLive())
    txtNum->SetText("(<" + colour + ">" + std::to_string(have) + "/" + std::to_string(needNum) + "</color>)");
}
