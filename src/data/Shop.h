#pragma once
// The shop's offer (entries drawn from the shop item pool), the locks, the shop level and the
// guest-token level, the refreshes and their recovery, and the pre-order list.
#include <gmpxx.h>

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
  // Seconds until the next refresh comes back; 0: no recovery running.
  int32_t recoverTimer = 0;
  // Seconds left of the advert cool-down.
  int32_t adsCd = 0;

  DataEnum GetId() const override { return DataEnum::Shop; }
  std::string InitData() override;
  // Held refresh tokens become refreshes, a new document draws its first offer, the recovery
  // restarts from the stored stamp and an artifact's starting guest level applies.
  void CtorLastCheck() override;
  // Only "upgrade": the next shop level is affordable.
  bool CheckRed(const std::string& type) override;

  const std::vector<std::shared_ptr<ShopItemData>>& GetShopItems() const { return _Data.shopItems; }
  int32_t GetShopLv() const { return _Data.shopLv; }
  int32_t GetGuiBinLv() const { return _Data.guibinLv; }
  int32_t GetReleaseRefreshCnt() const { return _Data.releaseRefreshCnt; }
  int32_t GetRecoverReleaseTime() const { return recoverTimer; }
  int32_t GetAdsCDTime() const { return adsCd; }
  const std::vector<int32_t>& GetYuGouList() const { return _Data.yuGouItems; }
  // The refreshes the timer recovers up to.
  int32_t GetRecoverCntMax() const;
  // The refreshes one rewarded advert adds.
  int32_t GetAdsAddRefreshCnt() const;

  // One refresh paid by the player (or free by an artifact); false with none left.
  bool ExecuteRefresh();
  // Draws a new offer; locked entries follow the new ones, the most recently locked first.
  void RefreshItems();
  // After a rebirth the main screen draws a new offer.
  void OnRestart() { RefreshItems(); }
  void AddAdsRefreshCnt(int32_t cnt);
  // Starts the advert cool-down unless few refreshes are left; answers the seconds left.
  int32_t SetAdsCDTime();
  // One counted second of online time: the recovery timer and the advert cool-down.
  void Update();

  bool AddLockItem(int32_t index);
  bool RemoveLockItem(int32_t index);
  // Whether an entry index is locked.
  bool IsLockItem(int32_t index) const;

  // Buys the entry `index` (its item `itemId`) with silver at the guest discount.
  bool BuyShop(int32_t itemId, int32_t index);
  void RemoveItem(int32_t index);
  // An item sold from the bag goes back into the offer.
  void AddShopItemWithItemId(int32_t itemId);

  bool Upgrade();
  // The shop-level rise after a rewarded advert: a shortfall of up to 200000 silver is
  // forgiven (all the silver is taken).
  bool UpgradeNoYingliang();
  // Reputation raises the guest level as far as it reaches, paying each level's need.
  bool CheckGuiBinUpgrade();

  void AddYuGouItem(int32_t id);
  void SubYuGouItem(int32_t id);
  bool IsYuGouItem(int32_t id) const;
  // The item ids the fuzzy search finds for the text over the pool's names, in its order.
  std::vector<int> Search(const std::string& searchStr, float jsscardRatio, float edRatio, float filterScore) const;

  // Held refresh tokens (the currency ShopRefreshCnt) become refreshes.
  void TryAddCurrencyRefreshCnt();
  // An artifact that sets the guest rank's start level: the level rises to it.
  virtual void TrySetShenQiGuiBinLv();
  // Debug: the first locked entry is emptied.
  void GM_AddEmptyId();
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }

 protected:
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;

 private:
  // A new shop: the first shop level with its refreshes.
  static ShopData FreshRecord();
  // The refreshes have reached the limit: the stamp records when, no recovery runs.
  bool CheckRecoverMax();
  // After a refresh was spent: starts or keeps the recovery period.
  void CheckNextRecoverTime();
  // At start-up: the refreshes recovered while the game was closed, and the time left.
  void CheckFirstRecoverTime();
  // The level rise of both upgrades, paying `pay` silver.
  bool LevelUp(const mpz_class& pay);
  std::shared_ptr<ShopItemData> NewEntry(int32_t shopId, int32_t weight);
};
