/*
 * Lists the learnt arts that can be imprinted and hands the chosen id back to whoever opened the
 * panel. Init sorts the arts and starts a ticker; Update drives it, and each tick's CreateItem
 * adds one row, so loadList and loadIndex carry the progress between calls. A row keeps a handle
 * to the panel, and its save button leads to Select, which reports the id and closes the panel.
 */
#include "panels/wuxue/UIWuXueTaYinSelectPanel.h"

#include <algorithm>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/WuXueHelper.h"
#include "data/PlayerData.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIWuXueTaYinSelectItem, engine::Component) {
  type.Field("item", &UIWuXueTaYinSelectItem::item);
  type.Field("txtName", &UIWuXueTaYinSelectItem::txtName);
  type.Field("talentAddin", &UIWuXueTaYinSelectItem::talentAddin);
  type.Field("btnSave", &UIWuXueTaYinSelectItem::btnSave);
  type.Field("btnAlreadySave", &UIWuXueTaYinSelectItem::btnAlreadySave);
  type.Method("OnSaveClick", &UIWuXueTaYinSelectItem::OnSaveClick);
  type.Method("OnAlreadySaveClick", &UIWuXueTaYinSelectItem::OnAlreadySaveClick);
}

REGISTER_COMPONENT(UIWuXueTaYinSelectPanel, engine::Component) {
  type.Field("pref", &UIWuXueTaYinSelectPanel::pref);
  type.Field("itemView", &UIWuXueTaYinSelectPanel::itemView);
  type.Field("loadCD", &UIWuXueTaYinSelectPanel::loadCD);
}

// --- UIWuXueTaYinSelectItem ---

void UIWuXueTaYinSelectItem::Init(UIWuXueTaYinSelectPanel* owner_, int wuxueId_) {
  owner = engine::Ref<UIWuXueTaYinSelectPanel>(owner_);
  wuxueId = wuxueId_;
  // Read from the panel, so the panel must have its current id before it makes rows. Exactly one
  // of the two buttons is then shown: the save button, or the one for the art already in the slot.
  const bool chosen = owner_ && owner_->CurWuXueId() == wuxueId;
  if (btnSave.IsLive()) btnSave->SetActive(!chosen);
  if (btnAlreadySave.IsLive()) btnAlreadySave->SetActive(chosen);
  if (txtName.IsLive()) txtName->SetText(HelperMgr::Get<WuXueHelper>().GetColorName(wuxueId, true));
  if (item.IsLive()) item->Init(wuxueId);
  if (talentAddin.IsLive()) talentAddin->SetItemId(wuxueId);
}

void UIWuXueTaYinSelectItem::OnSaveClick() {
  if (owner.IsLive()) owner->Select(wuxueId);
}

// --- UIWuXueTaYinSelectPanel ---

std::vector<std::shared_ptr<WuXueItemData>> UIWuXueTaYinSelectPanel::ListArts(int chosenId) {
  // A separate vector of handles, so the removal and reordering below leave the module's own order
  // alone.
  std::vector<std::shared_ptr<WuXueItemData>> arts = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).GetAllWuXue();
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  const WuXueHelper& table = HelperMgr::Get<WuXueHelper>();
  // Null handles are dropped along with the red arts, which is why the code after this can
  // dereference each entry without a test.
  std::erase_if(arts, [&](const std::shared_ptr<WuXueItemData>& a) {
    return !a || items.GetItemQuality(a->id) == EQuality::Red;
  });
  // Holds the sort values, looked up once per art, so the comparisons do not go back to the config
  // table.
  struct Key {
    bool chosen;
    int quality;
    int kind;
  };
  std::vector<std::pair<Key, std::shared_ptr<WuXueItemData>>> keyed;
  keyed.reserve(arts.size());
  // The key is read before the handle is moved away, because the elements of a braced list are
  // evaluated from left to right.
  for (auto& a : arts)
    keyed.push_back({{a->id == chosenId, static_cast<int>(table.GetQuality(a->id)),
                      static_cast<int>(table.GetWuXueType(a->id))},
                     std::move(a)});
  // Arts equal in quality and kind keep the module's order (a stable sort).
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    // The art in the slot comes first, then higher quality, then lower kind. Quality 4 kind 2,
    // quality 3 kind 1 and quality 4 kind 1 end up as 4/1, 4/2, 3/1.
    if (x.first.chosen != y.first.chosen) return x.first.chosen;
    if (x.first.quality != y.first.quality) return x.first.quality > y.first.quality;
    return x.first.kind < y.first.kind;
  });
  // The entries were moved from and are null by now, so they must go before the sorted ones are
  // added.
  arts.clear();
  for (auto& [key, a] : keyed) arts.push_back(std::move(a));
  return arts;
}

void UIWuXueTaYinSelectPanel::Init(int selectWuXueId, std::function<void(int)> selectFinish_) {
  selectFinish = std::move(selectFinish_);
  curWuXueId = selectWuXueId;
  loadList = ListArts(curWuXueId);
  // The list, the index and the current id are in place before the ticker starts, since its
  // callback reads them.
  loadIndex = 0;
  ticker_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  ticker_.Start(static_cast<int>(loadList.size()), [this](int) { CreateItem(); }, true);
}

void UIWuXueTaYinSelectPanel::CreateItem() {
  // A tick beyond the end of the list does nothing, and so does one on an empty list.
  if (loadIndex >= loadList.size()) return;
  const int id = loadList[loadIndex]->id;
  // Advanced before the row is built, so an art whose row cannot be made is passed over and not
  // tried again on the next tick.
  ++loadIndex;
  engine::GameObject* parent = itemView.IsLive() && itemView->content.IsLive() ? itemView->content->gameObject() : nullptr;
  if (pref && parent)
    if (engine::GameObject* row = engine::Instantiate(*pref, parent)) {
      if (auto* cell = row->GetComponent<UIWuXueTaYinSelectItem>()) cell->Init(this, id);
      // Named by art, so scripts and tests can reach a row by its path.
      row->SetName("wuXue" + std::to_string(id));
      row->SetActive(true);
    }
}

void UIWuXueTaYinSelectPanel::Update() { ticker_.Tick(); }

void UIWuXueTaYinSelectPanel::Select(int wuxueId) {
  // The choice is delivered before the panel starts to close, so the callback runs while the panel
  // still exists. Without a callback the panel just closes.
  if (selectFinish) selectFinish(wuxueId);
  if (auto* close = GetComponent<DelayDelete>()) close->SetEnabled(true);
  else engine::GameObject::Destroy(gameObject());
}
