/*
 * Gathers stored and storable items into loadList, sorts them and lets a ticker, driven by Update,
 * build the rows. saveItemIndexList is the panel's own view of what is stored: it is filled from
 * the tower during gathering, then kept in step by OnSaveItem and OnGetItem, and IsSaved answers
 * from it. Init has to run first, as it sets the slot that new pieces go to and starts the ticker.
 */
#include "panels/tower/UILingLongSaveItemPanel.h"

#include <algorithm>

#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/tower/TowerAccess.h"
#include "panels/tower/UILingLongSaveItem.h"

REGISTER_COMPONENT(UILingLongSaveItemPanel, engine::Component) {
  type.Field("itemView", &UILingLongSaveItemPanel::itemView);
  type.Field("itemPref", &UILingLongSaveItemPanel::itemPref);
  type.Field("loadCD", &UILingLongSaveItemPanel::loadCD);
  type.Method("Close", &UILingLongSaveItemPanel::Close);
}

void UILingLongSaveItemPanel::Init(int32_t slotId_) {
  slotId = slotId_;
  GetItemToCreate();
}

// Compares indexes rather than pointers, because the tower and the bag may hold different record
// objects for one piece.
bool UILingLongSaveItemPanel::IsSaved(const CurrencyItem& record) const {
  return std::any_of(saveItemIndexList.begin(), saveItemIndexList.end(),
                     [&](const std::shared_ptr<CurrencyItem>& s) { return s->index == record.index; });
}

void UILingLongSaveItemPanel::GetItemToCreate() {
  loadList.clear();
  // The tower is asked without a slot id, so the list is not narrowed to the tapped slot.
  saveItemIndexList = tower::Tower().GetSavingItemList();
  const CurrencyHelper& items = tower::Items();
  for (const auto& record : saveItemIndexList)
    if (items.ContainsItemId(record->configId)) loadList.push_back(record);
  for (const auto& record : PlayerData::GetCurrency().GetAllItems()) {
    // Ids up to and including Yan are passed over without a log line; only higher ids can be
    // listed from here.
    if (!record || record->configId <= static_cast<int>(CurrencyEnum::Yan)) continue;
    if (!items.ContainsItemId(record->configId)) {
      engine::Log::Warning("UILingLongSaveItemPanel: the piece of index " + std::to_string(record->index) + " has item id " +
                           std::to_string(record->configId) + ", which the item table lacks; it is not listed");
      continue;
    }
    // Unique items are not offered for storing. The check covers these records only, so a stored
    // piece would still be listed above.
    if (items.CheckUnique(record->configId)) continue;
    loadList.push_back(record);
  }
  // Equal qualities keep the order gathered (stored first, then the bag's), so every opening
  // lists them alike.
  std::stable_sort(loadList.begin(), loadList.end(), [&](const auto& a, const auto& b) {
    // Higher quality comes first: qualities 2, 5, 3 end up as 5, 3, 2.
    return items.GetItemQuality(a->configId) > items.GetItemQuality(b->configId);
  });
  // The ticker is made anew because loadCD is a template field, which the member's own initialiser
  // does not take into account.
  ticker_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  ticker_.Start(static_cast<int>(loadList.size()), [this](int index) { CreateItem(index); }, true);
}

void UILingLongSaveItemPanel::Update() { ticker_.Tick(); }

void UILingLongSaveItemPanel::CreateItem(int index) {
  if (index < 0 || index >= static_cast<int>(loadList.size())) return;
  // Without a live scroll content the rows hang on the panel itself.
  engine::GameObject* parent = itemView.IsLive() && itemView->content.IsLive() ? itemView->content->gameObject() : gameObject();
  engine::GameObject* row = nullptr;
  // A pooled row is preferred; the template is instantiated only when there is no pool manager or
  // the pool gives nothing.
  if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get()) row = pools->Get(kRowPool, parent->transform());
  if (!row && itemPref) row = engine::Instantiate(*itemPref, parent);
  const std::shared_ptr<CurrencyItem> record = loadList[static_cast<size_t>(index)];
  auto* item = row ? row->GetComponent<UILingLongSaveItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UILingLongSaveItemPanel: the row template gives no UILingLongSaveItem");
    return;
  }
  // Contents, buttons and owner are set before the row is activated, since a pooled row may still
  // carry those of an earlier use.
  item->Init(record);
  item->SetState(IsSaved(*record));
  item->SetOwner(this);
  row->SetActive(true);
}

// A piece already stored is turned away first, so a repeated tap does not store it twice. List,
// buttons and hint change only after the tower has accepted the piece.
void UILingLongSaveItemPanel::OnSaveItem(UILingLongSaveItem* item) {
  if (!item || !item->data || IsSaved(*item->data)) return;
  if (!tower::Tower().AddItemToSlot(slotId, item->data)) return;
  saveItemIndexList.push_back(item->data);
  item->SetState(true);
  GlobalFunc::MorePiaoZi(tower::Lang1With("ling_long_save_item_tip", tower::ColouredName(item->data->configId)));
}

void UILingLongSaveItemPanel::OnGetItem(UILingLongSaveItem* item) {
  if (!item || !item->data || !IsSaved(*item->data)) return;
  const int32_t index = item->data->index;
  std::shared_ptr<CurrencyItem> back = tower::Tower().GetOutItemFromSlot(index);
  if (!back) return;
  // The row follows the bag's own record of the piece, so a later store hands over that one.
  if (auto own = PlayerData::GetCurrency().GetItemWithIndex(back->index)) back = own;
  // Removed by the index that was asked for, so the entry goes even though back may be another
  // object by now.
  std::erase_if(saveItemIndexList, [index](const std::shared_ptr<CurrencyItem>& s) { return s->index == index; });
  item->SetState(false);
  item->SetNewData(back);
  GlobalFunc::MorePiaoZi(tower::Lang1With("ling_long_get_item_tip", tower::ColouredName(back->configId)));
}

void UILingLongSaveItemPanel::Close() { engine::GameObject::Destroy(gameObject()); }
