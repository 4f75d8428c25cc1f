#pragma once
// Everything the player owns that can be counted: one record per currency (its amount as
// decimal text of an arbitrary-precision integer) and one record per item piece (with a
// running index that names the piece for its whole life).
#include <gmpxx.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

// Configuration ids 1-17 of the item table; higher ids are items.
enum class CurrencyEnum : int {
  Null = 0, YinLiang = 1, ShengWang = 2, YuQiEXP = 3, ZhenWuFu = 4, YanWuLing = 5, JianXin = 6, DaoPo = 7,
  QiangYing = 8, JianMu = 9, NoAdsCard = 10, TeQuanEXP = 11, JinYuanBao = 12, ShopRefreshCnt = 13, Bi = 14,
  Mo = 15, Zi = 16, Yan = 17, Max = 18,
};

struct CurrencyItem {
  int32_t configId = 0;
  int32_t index = 0;
  int32_t cnt = 0;
  std::string bigCnt = "0";
  bool unlock = true;
  bool isNew = false;
  DATA_FIELDS(CurrencyItem, configId, index, cnt, bigCnt, unlock, isNew)
};

struct CurrencyData {
  std::vector<std::shared_ptr<CurrencyItem>> data;
  int32_t index = 0;
  std::vector<std::shared_ptr<CurrencyItem>> restartRewards;
  DATA_FIELDS(CurrencyData, data, index, restartRewards)
};

class Currency : public BassData {
 public:
  using ItemList = std::vector<std::shared_ptr<CurrencyItem>>;

  CurrencyData _Data;
  // The records of `data` by item kind, each list in order of insertion (rebuilt by CtorLastCheck).
  std::map<EBagItemType, ItemList> bagItems;
  std::unordered_map<int32_t, std::shared_ptr<CurrencyItem>> indexDic;
  int32_t bagItemNum = 0;
  bool isBagItemNumDirty = true;
  // The currencies a rebirth does not carry over.
  std::vector<CurrencyEnum> restartClearList{CurrencyEnum::YinLiang, CurrencyEnum::ShengWang};

  DataEnum GetId() const override { return DataEnum::Currency; }
  std::string InitData() override;
  void CtorLastCheck() override;

  const ItemList& GetAllItems() const { return _Data.data; }
  // Null when no record of that kind was ever registered.
  const ItemList* GetItemsWithType(EBagItemType type) const;
  // A currency's amount (at most the largest 64-bit value), or the number of pieces of an item.
  int64_t GetValue(int itemId) const;
  mpz_class GetValue(CurrencyEnum em) const;
  bool CheckCnt(CurrencyEnum em, const mpz_class& cnt) const { return GetValue(em) >= cnt; }
  bool CheckCnt(int itemId, int64_t cnt) const { return GetValue(itemId) >= cnt; }
  int32_t GetItemIdWithIndex(int32_t index) const;
  std::shared_ptr<CurrencyItem> GetItemWithIndex(int32_t index) const;
  int32_t GetAllBagItemNum();
  void SetBagDirty() { isBagItemNumDirty = true; }

  // Adds an amount of a currency; false (nothing changes) for an amount of 0 or less.
  bool AddValue(CurrencyEnum em, const mpz_class& add, bool isSave);
  // Adds pieces of an item (or an amount of a currency by its id): the running index of the
  // last piece created, or -1 when none was (nothing to add, used at once, or a currency).
  int32_t AddValue(int em, int add, bool isSave);
  // Re-adds a whole record (storage tower, rebirth): an item record becomes new pieces, a
  // currency record adds its amount. Answers the record with its new index, or null.
  std::shared_ptr<CurrencyItem> AddValue(const CurrencyItem& currData, bool isSave);
  // Takes pieces of an item, newest first (true also when fewer existed), or an amount of a
  // currency by its id.
  bool SubValue(int itemId, int sub, bool isSave);
  // Takes an amount, stopping at 0; false (nothing changes) for an amount of 0 or less or a
  // currency that has no record.
  bool SubValue(CurrencyEnum em, const mpz_class& sub, bool isSave);
  // Removes one piece by its running index; false when no record has it.
  bool SubValueWithIndex(int32_t index);

  // Saves the document through the module base, written with the object mapper.
  void SaveMyData();
  // The document as the object mapper writes it.
  std::string DocumentText() const override;

  // The rebirth hook (called by PlayerData::Restart between the rebirth hall's and the
  // levels'): what a new run carries over.
  virtual void Restart();
  void AddLastZhouMuReward();

 protected:
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;

 private:
  void ComputeAllBagItemNum();
  // The count add with a 64-bit count (a reward count can exceed the 32-bit form).
  int32_t AddCount(int em, int64_t add, bool isSave);
  // Turns an automatic-use item into its reward; true when that consumed the addition.
  bool CheckAutoUse(int em, int64_t add);
  void Register(const std::shared_ptr<CurrencyItem>& rec);
  void RaiseRunningIndexAbove(int32_t index);
};
