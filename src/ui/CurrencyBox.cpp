/*
 * Draws a currency's icon and amount and opens its detail panel on a tap. At Start two template
 * flags decide what a box shows: the player's own amount, a fixed amount, or nothing until its
 * owner fills it. The stored currency is shared by the later steps: ResetMyData reads the amount
 * of that currency, and OnBoxClick opens the panel for it. The separate icon component loads its
 * picture at Start and on every SetIcon.
 */
#include "ui/CurrencyBox.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "ui/ItemIcon.h"
#include "ui/UIItemDetailPanel.h"

REGISTER_COMPONENT(CurrencyBox, engine::Component) {
  type.Field("cntShow", &CurrencyBox::cntShow);
  type.Field("Icon", &CurrencyBox::Icon);
  type.Field("_enum", &CurrencyBox::_enum);
  type.Field("addValue", &CurrencyBox::addValue);
  type.Field("isInitMyData", &CurrencyBox::isInitMyData);
  type.Field("isEditSet", &CurrencyBox::isEditSet);
  type.Method("OnBoxClick", &CurrencyBox::OnBoxClick);
  type.Method("ResetMyData", &CurrencyBox::ResetMyData);
}

REGISTER_COMPONENT(CurrencyIconShow, engine::Component) { type.Field("itemType", &CurrencyIconShow::itemType); }

REGISTER_COMPONENT(UICurrencyTextAddin, engine::Component) {
  type.Field("fontIcon", &UICurrencyTextAddin::fontIcon);
  type.Field("cntShow", &UICurrencyTextAddin::cntShow);
}

void CurrencyBox::LoadIcon(CurrencyEnum em) {
  if (!Icon.IsLive()) return;
  engine::Ref<engine::Image> icon = Icon;
  // The callback holds its own reference to the image and checks it, so it does not touch the box
  // or a picture that is gone by then.
  ItemIcon::LoadPicture("Item/" + std::to_string(static_cast<int>(em)) + ".png", Icon.get(), [icon] {
    if (icon.IsLive()) icon->SetVerticesDirty();
  });
}

void CurrencyBox::Start() {
  // isInitMyData wins when both flags are set, and addValue is then not used.
  if (isInitMyData) {
    LoadIcon(_enum);
    ResetMyData();
  } else if (isEditSet) {
    ResetCurrencyBox(_enum, addValue, "X");
  }
}

void CurrencyBox::ResetMyData() {
  // Only the amount is redrawn here; the icon stays as last loaded.
  const mpz_class amount = PlayerData::GetDataForId<Currency>(DataEnum::Currency).GetValue(_enum);
  if (cntShow.IsLive()) cntShow->SetText(GlobalFunc::FormatNumDou(amount));
}

void CurrencyBox::ResetCurrencyBox(CurrencyEnum ency, int64_t Cnt, const std::string& addStr) {
  _enum = ency;
  // The prefix goes in front of the formatted amount: "X" with 5 gives "X5".
  if (cntShow.IsLive()) cntShow->SetText(addStr + GlobalFunc::FormatNumDou(Cnt));
  LoadIcon(ency);
}

void CurrencyBox::OnBoxClick() {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) return;
  const int id = static_cast<int>(_enum);
  // The id is captured by value, so the callback does not need the box to be alive.
  mgr->OpenPanel("UIItemDetailPanel", [id](engine::GameObject* panel) {
    if (auto* detail = panel->GetComponent<UIItemDetailPanel>()) detail->Init(id);
  });
}

void CurrencyIconShow::Start() { Show(); }

void CurrencyIconShow::SetIcon(CurrencyEnum currency) {
  itemType = currency;
  Show();
}

void CurrencyIconShow::Show() {
  // Null leaves the image with the picture it has.
  if (itemType == CurrencyEnum::Null) return;
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  ItemIcon::LoadPicture(HelperMgr::Get<CurrencyHelper>().GetIconPath(static_cast<int>(itemType)), image, nullptr);
}
