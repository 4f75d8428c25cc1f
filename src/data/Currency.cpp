#include "data/Currency.h"

#include <algorithm>
#include <limits>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"

namespace {
CurrencyHelper& Items() { return HelperMgr::Get<CurrencyHelper>(); }

// Decimal digits, or empty (read as 0): what an amount's text may hold.
bool IsAmountText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

mpz_class ParseAmount(const std::string& text) {
  if (text.empty()) return 0;
  return mpz_class(text, 10);
}
}  // namespace

std::string Currency::InitData() {
  CurrencyData fresh;
  const CurrencyHelper& items = Items();
  for (int id = 1; id <= 17; ++id) {
    // An id the item table lacks is no currency of this game; it gets no record.
    if (!items.ContainsItemId(id) || items.GetItemType(id) != EBagItemType::Currency) continue;
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->index = fresh.index++;
    rec->cnt = 0;
    rec->bigCnt = "0";
    rec->unlock = true;
    rec->isNew = false;
    fresh.data.push_back(std::move(rec));
  }
  _Data = std::move(fresh);
  return DocumentText();
}

std::string Currency::DocumentText() const { return data_record::RecordToJson(_Data).dump(); }

void Currency::SaveMyData() { SaveData(DocumentText(), false, true); }

bool Currency::ReadDocument(const std::string& text, std::string& error) {
  CurrencyData rec;
  if (!data_record::Read(text, rec, error)) return false;
  // An amount is a whole number of the currency; any other text cannot be counted with.
  for (const auto* list : {&rec.data, &rec.restartRewards})
    for (const auto& item : *list)
      if (item && !IsAmountText(item->bigCnt)) {
        error = "member \"bigCnt\": \"" + item->bigCnt + "\" is no amount";
        return false;
      }
  _Data = std::move(rec);
  return true;
}

void Currency::AfterLoad() {
  const CurrencyHelper& items = Items();
  auto& list = _Data.data;
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i] || !items.ContainsItemId(list[i]->configId)) list.erase(list.begin() + static_cast<ptrdiff_t>(i));
}

void Currency::CtorLastCheck() {
  bagItems.clear();
  indexDic.clear();
  const CurrencyHelper& items = Items();
  for (const auto& rec : _Data.data) {
    if (!rec || !items.ContainsItemId(rec->configId)) continue;
    bagItems[items.GetItemType(rec->configId)].push_back(rec);
    indexDic[rec->index] = rec;
  }
  ComputeAllBagItemNum();
}

void Currency::ComputeAllBagItemNum() {
  bagItemNum = 0;
  for (const auto& [type, list] : bagItems)
    if (type != EBagItemType::Currency) bagItemNum += static_cast<int32_t>(list.size());
  isBagItemNumDirty = false;
}

const Currency::ItemList* Currency::GetItemsWithType(EBagItemType type) const {
  auto it = bagItems.find(type);
  return it == bagItems.end() ? nullptr : &it->second;
}

int64_t Currency::GetValue(int itemId) const {
  if (itemId == 0) return 0;
  EBagItemType type = Items().GetItemType(itemId);
  if (type == EBagItemType::Currency) {
    mpz_class amount = GetValue(static_cast<CurrencyEnum>(itemId));
    // An amount beyond the 64-bit form answers its largest value: "more than any price".
    static const mpz_class kMax(std::to_string(std::numeric_limits<int64_t>::max()), 10);
    if (amount > kMax) return std::numeric_limits<int64_t>::max();
    return std::stoll(amount.get_str());
  }
  const ItemList* list = GetItemsWithType(type);
  if (!list) return 0;
  return std::count_if(list->begin(), list->end(), [&](const auto& r) { return r->configId == itemId; });
}

mpz_class Currency::GetValue(CurrencyEnum em) const {
  const ItemList* list = GetItemsWithType(EBagItemType::Currency);
  if (!list) return 0;
  for (const auto& r : *list)
    if (r->configId == static_cast<int>(em)) return ParseAmount(r->bigCnt);
  return 0;
}

int32_t Currency::GetItemIdWithIndex(int32_t index) const {
  auto it = indexDic.find(index);
  return it == indexDic.end() ? 0 : it->second->configId;
}

std::shared_ptr<CurrencyItem> Currency::GetItemWithIndex(int32_t index) const {
  auto it = indexDic.find(index);
  return it == indexDic.end() ? nullptr : it->second;
}

int32_t Currency::GetAllBagItemNum() {
  if (isBagItemNumDirty) ComputeAllBagItemNum();
  return bagItemNum;
}
