/*
 * Puts the currency and bag rules behind text commands: an operation checks its argument count,
 * turns the words into ids and numbers, calls the module and answers in text. A bad word throws
 * std::invalid_argument before the rule runs, so nothing has changed by then. The modules are
 * fetched inside the lambdas at call time, so registering needs no registry.
 */
#include "data/CurrencyOperations.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/DataAutomation.h"
#include "data/PlayerData.h"

namespace data_automation {
namespace {

// An id of the item table; any other is refused before a rule asks its kind.
int ItemId(const std::string& text) {
  int id = Int(text);
  if (!HelperMgr::Get<CurrencyHelper>().ContainsItemId(id)) throw std::invalid_argument("no item id " + text);
  return id;
}

int CurrencyId(const std::string& text) {
  // The table check comes first, so the kind is asked only of ids the table holds.
  int id = ItemId(text);
  if (HelperMgr::Get<CurrencyHelper>().GetItemType(id) != EBagItemType::Currency)
    throw std::invalid_argument("no currency id " + text);
  return id;
}

mpz_class Amount(const std::string& text) {
  mpz_class v;
  // A leading minus is allowed: a negative amount is refused by the rule, not here.
  if (text.empty() || v.set_str(text, 10) != 0) throw std::invalid_argument("not a decimal amount: " + text);
  return v;
}

Bag& TheBag() { return PlayerData::GetDataForId<Bag>(DataEnum::Bag); }

}  // namespace

void RegisterCurrencyOperations() {
  AddOperation("Currency.AddValue", [](const Args& a) {
    Count(a, 2);
    return std::to_string(PlayerData::GetCurrency().AddValue(ItemId(a[0]), Int(a[1]), true));
  });
  AddOperation("Currency.AddAmount", [](const Args& a) {
    Count(a, 2);
    // The enum cast picks the big-integer overload, so an amount beyond 64 bits arrives whole.
    return Bool(PlayerData::GetCurrency().AddValue(static_cast<CurrencyEnum>(CurrencyId(a[0])), Amount(a[1]), true));
  });
  AddOperation("Currency.SubValue", [](const Args& a) {
    Count(a, 2);
    return Bool(PlayerData::GetCurrency().SubValue(ItemId(a[0]), Int(a[1]), true));
  });
  AddOperation("Currency.GetValue", [](const Args& a) {
    Count(a, 1);
    int id = ItemId(a[0]);
    Currency& c = PlayerData::GetCurrency();
    // The overload taking an int stops at 9223372036854775807, so a currency is read through its
    // enum instead.
    if (HelperMgr::Get<CurrencyHelper>().GetItemType(id) == EBagItemType::Currency)
      return c.GetValue(static_cast<CurrencyEnum>(id)).get_str();
    return std::to_string(c.GetValue(id));
  });
  AddOperation("Bag.Upgrade", [](const Args& a) {
    // A count of 0 refuses stray words, as in "Bag.Upgrade 3", instead of ignoring them.
    Count(a, 0);
    return Bool(TheBag().Upgrade());
  });
  AddOperation("Bag.GetBagCapacity", [](const Args& a) {
    Count(a, 0);
    return std::to_string(TheBag().GetBagCapacity());
  });
}

}  // namespace data_automation
