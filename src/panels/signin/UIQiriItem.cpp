/*
 * Draws one day of the sign-in and pays its rewards. SetDay binds the cell to a day, and ResetInit
 * derives the marks from the module's current day and its remaining award count. The sign-in panel
 * calls GetAllAward once the module has accepted a claim and ResetInit again afterwards, which
 * brings up the claimed mark.
 */
#include "panels/signin/UIQiriItem.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Qitiandenglu.h"
#include "engine/reflect/Fields.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIQiriItem, engine::Component) {
  type.Field("_day", &UIQiriItem::_day);
  type.Field("NameShow", &UIQiriItem::NameShow);
  type.Field("lingqu", &UIQiriItem::lingqu);
  type.Field("CurDayObj", &UIQiriItem::CurDayObj);
  type.Field("addPropList", &UIQiriItem::addPropList);
}

namespace {
Qitiandenglu& Module() { return PlayerData::GetDataForId<Qitiandenglu>(DataEnum::Qitiandenglu); }
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}

void Pay(int id, int count) {
  PlayerData::GetCurrency().AddValue(id, count, true);
  // Items are toasted by name only, whatever the number of pieces.
  if (GlobalFunc::IsCurrencyType(id)) GlobalFunc::ShowGetCurrencyPz(id, mpz_class(count), true);
  else GlobalFunc::ShowGetItemPz(id, 1);
}
}  // namespace

void UIQiriItem::SetDay(int day) {
  _day = day;
  ResetInit();
}

bool UIQiriItem::HasSecondReward() const {
  const Qitiandenglu& module = Module();
  return module.GetAwardId2(_day) != 0 && module.GetAwardCnt2(_day) != 0;
}

void UIQiriItem::ResetInit() {
  Qitiandenglu& module = Module();
  if (NameShow.IsLive()) NameShow->SetText(HelperMgr::GetAutoLang(module.GetName(_day)));
  const int cur = module.GetCurDay();
  // Both marks are cleared first, so a cell that is redrawn keeps nothing from its earlier state.
  Show(lingqu, false);
  Show(CurDayObj, false);
  // With day 3 current, days 1 and 2 get the claimed mark, day 3 gets the today mark, and later
  // days get neither.
  if (_day < cur) {
    Show(lingqu, true);
  } else if (_day == cur) {
    Show(CurDayObj, true);
    // A count of zero or less means that today's claim is used up, and the cell then carries both
    // marks.
    if (module.GetAwardCnt() <= 0) Show(lingqu, true);
  }
  if (!addPropList.empty() && addPropList[0].IsLive())
    addPropList[0]->Init(module.GetAwardId1(_day), module.GetAwardCnt1(_day));
  if (addPropList.size() > 1 && addPropList[1]) {
    UIItem* second = addPropList[1].get();
    const bool shown = HasSecondReward();
    second->gameObject()->SetActive(shown);
    // A hidden second cell is not filled, as its id or count is zero.
    if (shown) second->Init(module.GetAwardId2(_day), module.GetAwardCnt2(_day));
  }
}

// Pays without checking whether the day may be claimed, and a second call pays again. The caller
// must have had the claim accepted by the module first.
void UIQiriItem::GetAllAward(float) {
  Qitiandenglu& module = Module();
  const int id1 = module.GetAwardId1(_day), cnt1 = module.GetAwardCnt1(_day);
  if (!addPropList.empty() && addPropList[0].IsLive()) addPropList[0]->Init(id1, cnt1);
  Pay(id1, cnt1);
  if (addPropList.size() > 1 && HasSecondReward()) Pay(module.GetAwardId2(_day), module.GetAwardCnt2(_day));
}
