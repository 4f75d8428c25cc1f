#pragma once
// The shop's offer (entries drawn from the shop item pool), the locks, the shop level and the
// guest-token level, the refreshes and their recovery, and the pre-order list.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BassData.h"

struct ShopItemData {
  int32_t index = 0;
  int32_t id = 0;
  bool isLock = false;
  int32_t weight = 0;
  DATA_FIELDS(ShopItemData, index, id, isLock, weight)
};

struct ShopData {
  std::vector<std::shared_ptr<ShopItemData>> shopItems;
  std::vector<int32_t> lockShopIndex;
  int32_t shopLv = 0;
  int32_t guibinLv = 0;
  int32_t releaseRefreshCnt = 0;
  int64_t recoverTimeStamp = 0;
  int32_t curCreateIndex = 0;
  std::vector<int32_t> yuGouItems;
  DATA_FIELDS(ShopData, shopItems, lockShopIndex, shopLv, guibinLv, releaseRefreshCnt, recoverTimeStamp, curCreateIndex,
              yuGouItems)
};

class Shop : public BassData {
 public:
  ShopData _Data;
  // Entry index -> entry: every listed entry and, during a refresh, the locked ones.
  std::unordered_map<int32_t, std::shared_ptr<ShopItemData>> shopIndexDic;
  // Set by InitData: the post-load check draws a first offer for a new document.
  bool isNew = false;
  int32_t recoverTimer = 0;
  int32_t adsCd = 0;

  DataEnum GetId() const override { return DataEnum::Shop; }
  std::string InitData() override;

  const std::vector<std::shared_ptr<ShopItemData>>& GetShopItems() const { return _Data.shopItems; }
  int32_t GetShopLv() const { return _Data.shopLv; }
  int32_t GetGuiBinLv() const { return _Data.guibinLv; }
  int32_t GetReleaseRefreshCnt() const { return _Data.releaseRefreshCnt; }
  int32_t GetRecoverReleaseTime() const { return recoverTimer; }
  int32_t GetAdsCDTime() const { return adsCd; }
  const std::vector<int32_t>& GetYuGouList() const { return _Data.yuGouItems; }
  bool IsYuGouItem(int32_t id) const;
  // Whether an entry index is locked.
  bool IsLockItem(int32_t index) const;
  // An artifact that changes the guest rank's start level was acquired; its rules come with
  // the shop rules.
  virtual void TrySetShenQiGuiBinLv() {}
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }

 protected:
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;

 private:
  // A new shop: the first shop level with its refreshes.
  static ShopData FreshRecord();
};
