/*
 * Builds the region rows one at a time and keeps one of them selected. Start hands the RowTicker
 * the number of regions, and its ticks lead to CreateChoice, which builds a row from the template
 * and gives it its id and its panel. A tapped row reports to OnSelect, which dims the old
 * selection and lights the new one. OnOKClick passes the chosen id to the confirm tip together
 * with a callback that destroys this panel.
 */
#include "panels/region/UIShiLiChoosePanel.h"

#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiTwiceTipPanel.h"

REGISTER_COMPONENT(UIShiLiChooseItem, engine::Component) {
  type.Field("imgBg", &UIShiLiChooseItem::imgBg);
  type.Method("OnClick", &UIShiLiChooseItem::OnClick);
}

REGISTER_COMPONENT(UIShiLiChoosePanel, engine::Component) {
  type.Field("pref", &UIShiLiChoosePanel::pref);
  type.Field("rect", &UIShiLiChoosePanel::rect);
  type.Field("createCD", &UIShiLiChoosePanel::createCD);
  type.Method("OnOKClick", &UIShiLiChoosePanel::OnOKClick);
  type.Method("OnChooseFinish", &UIShiLiChoosePanel::OnChooseFinish);
  type.Method("DeleteMy", &UIShiLiChoosePanel::DeleteMy);
}

void UIShiLiChooseItem::Init(int id, UIShiLiChoosePanel* panel) {
  configId = id;
  owner = engine::Ref<UIShiLiChoosePanel>(panel);
  if (auto* text = gameObject()->GetComponentInChildren<engine::Text>(true))
    text->SetText(HelperMgr::Get<DiQuHelper>().GetNameById(id));
}

void UIShiLiChooseItem::Select() {
  if (imgBg) imgBg->SetColor(engine::Color{1, 1, 1, 1});
  if (engine::Transform* flag = transform()->Find("selectFlag")) flag->gameObject()->SetActive(true);
}

void UIShiLiChooseItem::Unselect() {
  if (imgBg) imgBg->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 1});
  if (engine::Transform* flag = transform()->Find("selectFlag")) flag->gameObject()->SetActive(false);
}

void UIShiLiChooseItem::OnClick() {
  if (owner.IsLive()) owner->OnSelect(this);
}

engine::GameObject* UIShiLiChoosePanel::RowParent() const {
  if (!rect || !rect->content) return nullptr;
  return rect->content->gameObject();
}

void UIShiLiChoosePanel::Start() {
  createId = 1;
  createLen = HelperMgr::Get<DiQuHelper>().GetLen();
  createTimer = createCD;
  rows_ = RowTicker(RowTicker::Clock::Scaled, createCD);
  // The callback holds a Ref instead of a bare this, so a tick that comes after the panel is gone
  // does nothing.
  engine::Ref<UIShiLiChoosePanel> self(this);
  rows_.Start(
      createLen,
      [self](int) {
        if (self.IsLive()) self->CreateChoice();
      },
      false);
}

void UIShiLiChoosePanel::CreateChoice() {
  // The id is used up before the early returns below, so a row that can't be built doesn't shift
  // the ids of later rows. With 3 regions the rows get 1, 2 and 3; after the third, createId is 4
  // and createTimer drops to 0.
  const int id = createId++;
  createTimer = createLen >= createId ? createCD : 0;
  engine::GameObject* parent = RowParent();
  if (!parent || !pref) return;
  engine::GameObject* row = engine::Instantiate(*pref, parent);
  if (!row) return;
  if (auto* item = row->GetComponent<UIShiLiChooseItem>()) {
    item->Init(id, this);
    if (id == 1) OnSelect(item);
    else item->Unselect();
  }
  row->SetActive(true);
}

void UIShiLiChoosePanel::OnSelect(UIShiLiChooseItem* item) {
  // Tapping the selected row again skips the dimming and simply lights it once more.
  if (curSelect.IsLive() && curSelect.get() != item) curSelect->Unselect();
  curSelect = engine::Ref<UIShiLiChooseItem>(item);
  if (item) item->Select();
}

void UIShiLiChoosePanel::OnOKClick() {
  // Before the first choice is built there is nothing to confirm.
  if (!curSelect.IsLive()) return;
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // The id is copied here, so the tip confirms the region selected at this tap even if the
  // selection changes before the tip is ready.
  const int id = curSelect->configId;
  engine::Ref<UIShiLiChoosePanel> self(this);
  // The tip opens over the choice without a backdrop of its own.
  panels->NoBlurOpenPanelCall(UIShiLiTwiceTipPanel::kName, [id, self](engine::GameObject* panel) {
    if (auto* tip = panel ? panel->GetComponent<UIShiLiTwiceTipPanel>() : nullptr)
      tip->Init(id, [self] {
        if (self.IsLive()) self->OnChooseFinish();
      });
  });
}

void UIShiLiChoosePanel::OnChooseFinish() { engine::GameObject::Destroy(gameObject()); }

void UIShiLiChoosePanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
