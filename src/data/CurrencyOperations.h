#pragma once
// The "player" operations of the currency module and the bag (automation and test tooling):
//   Currency.AddValue ID COUNT     adds pieces (or an amount by id); prints the last index
//   Currency.AddAmount ID DECIMAL  adds an amount of a currency; prints true or false
//   Currency.SubValue ID COUNT     takes pieces (or an amount by id); prints true or false
//   Currency.GetValue ID           prints the pieces held, or the whole amount of a currency
//   Bag.Upgrade                    prints true or false
//   Bag.GetBagCapacity             prints the capacity
namespace data_automation {
void RegisterCurrencyOperations();
}
