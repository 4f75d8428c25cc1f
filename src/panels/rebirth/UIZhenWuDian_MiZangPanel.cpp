/*
 * Builds the artifact rows over time and keeps them in step with purchases. Start subscribes to
 * the purchase event and starts the ticker, which Update drives and which calls CreateItem with
 * one table index after another. A tapped row opens the card for its id; the card buys and raises
 * the event, and the page then refreshes its tip and the rows built so far. Rows read the hall's
 * state themselves, so one built after a purchase is right without having heard the event.
 */
#include "panels/rebirth/UIZhenWuDian_MiZangPanel.h"

#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/attribute/AttributeAccess.h"
#include "panels/attribute/UIAttributeShenqiPanel.h"
#include "panels/rebirth/UIShenQiDetailPanel.h"

REGISTER_COMPONENT(UIZhenWuShenQiItem, engine::Component) {
  type.Field("imgIcon", &UIZhenWuShenQiItem::imgIcon);
  type.Field("txtName", &UIZhenWuShenQiItem::txtName);
  type.Field("Price", &UIZhenWuShenQiItem::Price);
  type.Field("flag", &UIZhenWuShenQiItem::flag);
  type.Field("selectMask", &UIZhenWuShenQiItem::selectMask);
  type.Method("OnClick", &UIZhenWuShenQiItem::OnClick);
}

REGISTER_COMPONENT(UIZhenWuDian_MiZangPanel, engine::Component) {
  type.Field("pref", &UIZhenWuDian_MiZangPanel::pref);
  type.Field("Root", &UIZhenWuDian_MiZangPanel::Root);
  type.Field("firstTip", &UIZhenWuDian_MiZangPanel::firstTip);
  type.Field("loadTimerCD", &UIZhenWuDian_MiZangPanel::loadTimerCD);
  type.Method("Refresh", &UIZhenWuDian_MiZangPanel::Refresh);
}

void UIZhenWuShenQiItem::Init(int32_t shenqiId, UIZhenWuDian_MiZangPanel* page) {
  id = shenqiId;
  owner = engine::Ref<UIZhenWuDian_MiZangPanel>(page);
  if (txtName.IsLive()) txtName->SetText(attribute_view::Artifacts().GetNameById(id));
  attribute_view::LoadArtifactIcon(id, imgIcon.get());
  Refresh();
  if (selectMask.IsLive()) selectMask->SetActive(false);
}

void UIZhenWuShenQiItem::Refresh() {
  const ZhenWuDian& hall = attribute_view::Hall();
  const bool owned = hall.ContainShenQi(id);
  if (Price.IsLive()) Price->SetActive(!owned);
  if (flag.IsLive()) flag->SetActive(owned);
  // An owned row has just hidden its price, so there is no text left to work out.
  if (owned || !Price.IsLive()) return;
  engine::GameObject* priceText = attribute_view::ChildAt(Price.get(), "txtPrice");
  // The text depends on the whole hall and not just on this row: while nothing is owned each row
  // reads "free", and after the first purchase an unowned row with a table price of 50 reads "50".
  // A purchase must therefore refresh all rows, not only the bought one.
  if (auto* t = priceText ? priceText->GetComponent<engine::Text>() : nullptr)
    t->SetText(hall.GetShenQiNum() == 0 ? HelperMgr::GetLang1("free")
                                        : std::to_string(attribute_view::Artifacts().GetPriceById(id)));
}

void UIZhenWuShenQiItem::OnClick() {
  // The card opens without the backdrop, over the hall; it keeps a handle on this row.
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // The callback may run after this method has returned, so it takes the id by value and the row
  // as a handle instead of relying on a bare this. The card gets its id even if the row is gone by
  // then.
  panels->NoBlurOpenPanelCall(kCardPanel, [shenqiId = id, row = engine::Ref<UIZhenWuShenQiItem>(this)](engine::GameObject* p) {
    if (auto* card = p->GetComponent<UIShenQiDetailPanel>()) card->Init(shenqiId, row.get());
  });
}

void UIZhenWuDian_MiZangPanel::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::BuyZhenWuShenQi, this, &UIZhenWuDian_MiZangPanel::OnBuyShenQi);
  // Records that the listener was added, so OnDestroy removes it only if Start has run.
  listening_ = true;
  Init();
}

void UIZhenWuDian_MiZangPanel::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::BuyZhenWuShenQi, this, &UIZhenWuDian_MiZangPanel::OnBuyShenQi);
  listening_ = false;
}

void UIZhenWuDian_MiZangPanel::Init() {
  // The ticker is built anew here because the member's initialiser does not take loadTimerCD,
  // which may have been set through its registered field since construction.
  ticker_ = RowTicker(RowTicker::Clock::Unscaled, loadTimerCD);
  // Returns before the rows exist; a table of 5 artifacts gets its indices 0 to 4 through later
  // ticks. Capturing this is sound because the ticker is a member and goes with the page.
  ticker_.Start(attribute_view::Artifacts().GetLen(), [this](int index) { CreateItem(index); }, false);
  // Needs no rows: it touches only the tip and the owned-artifact button, so it can run while the
  // list is still empty.
  Refresh();
}

void UIZhenWuDian_MiZangPanel::Refresh() {
  const bool none = attribute_view::Hall().GetShenQiNum() == 0;
  if (firstTip.IsLive()) firstTip->SetActive(none);
  engine::GameObject* button = attribute_view::ChildAt(gameObject(), "shenqiBtn");
  if (auto* b = button ? button->GetComponent<UIAttributeShenqiBtn>() : nullptr) b->Refresh();
}

void UIZhenWuDian_MiZangPanel::CreateItem(int index) {
  if (!pref || !Root.IsLive() || index < 0) {
    engine::Log::Error("UIZhenWuDian_MiZangPanel: the template lacks its row or its row container");
    return;
  }
  engine::GameObject* row = engine::Instantiate(*pref, Root.get());
  auto* item = row ? row->GetComponent<UIZhenWuShenQiItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UIZhenWuDian_MiZangPanel: the row template gives no UIZhenWuShenQiItem");
    return;
  }
  item->Init(attribute_view::Artifacts().GetIdByIndex(index), this);
  // Shown only after Init has filled it, so a row from an inactive template does not appear with
  // placeholder content.
  row->SetActive(true);
  itemList.emplace_back(item);
}

void UIZhenWuDian_MiZangPanel::OnBuyShenQi(const std::string&, const std::string&, const std::string&) {
  // The first purchase turns every "free" into a price; the new owned row takes its flag.
  Refresh();
  // Rows still waiting in the ticker are not in this list and need no refresh, since their own
  // Init will read the new state.
  for (const auto& item : itemList)
    if (item.IsLive()) item->Refresh();
}
