/*
 * Writes "(owned/need)" beside an item cell, coloured by whether the amount owned covers the need.
 * Init reads the purse once and does not follow later changes, so a caller repeats it to refresh
 * the line.
 */
#include "ui/UIItemResumeState.h"

#include <gmpxx.h>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIItemResumeState, engine::Component) {
  type.Field("item", &UIItemResumeState::item);
  type.Field("txtNum", &UIItemResumeState::txtNum);
  type.Method("HideItem", &UIItemResumeState::HideItem);
  type.Method("ShowItem", &UIItemResumeState::ShowItem);
}

void UIItemResumeState::Init(int configId, int64_t needNum) {
  if (item.IsLive()) item->Init(configId);
  const Currency& purse = PlayerData::GetDataForId<Currency>(DataEnum::Currency);
  // Both amounts become mpz_class, so one comparison and one way of printing serve currencies and
  // other items alike.
  mpz_class owned;
  if (HelperMgr::Get<CurrencyHelper>().GetItemType(configId) == EBagItemType::Currency)
    owned = purse.GetValue(static_cast<CurrencyEnum>(configId));
  else
    owned = static_cast<long>(purse.GetValue(configId));
  const mpz_class need = static_cast<long>(needNum);
  const std::string count = owned.get_str() + "/" + need.get_str();
  // Equality counts as enough: 5/5 takes the additive colour, 4/5 the deficient one.
  if (txtNum.IsLive())
    txtNum->SetText("(" + (owned >= need ? GlobalFunc::GetAdditiveColorText(count) : GlobalFunc::GetDeficientColorText(count)) + ")");
}

void UIItemResumeState::Show(bool on) {
  if (item.IsLive()) item->gameObject()->SetActive(on);
  // Switches the text's parent, so whatever else sits under that parent hides with it.
  if (txtNum.IsLive() && txtNum->gameObject()->parent()) txtNum->gameObject()->parent()->SetActive(on);
}
