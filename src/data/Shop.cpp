#include "data/Shop.h"

#include <algorithm>

#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "config/ShopLvHelper.h"

ShopData Shop::FreshRecord() {
  const ShopLvHelper& levels = HelperMgr::Get<ShopLvHelper>();
  ShopData rec;
  rec.shopLv = levels.GetFirstLv();
  rec.guibinLv = 0;
  rec.curCreateIndex = 0;
  rec.releaseRefreshCnt = levels.RowCount() == 0 ? 0 : levels.GetRewardRefreshCnt(rec.shopLv);
  return rec;
}

std::string Shop::InitData() {
  _Data = FreshRecord();
  shopIndexDic.clear();
  isNew = true;
  recoverTimer = 0;
  return data_record::Write(_Data);
}

bool Shop::ReadDocument(const std::string& text, std::string& error) {
  // An older document without the shop level or the refreshes reads those of a new shop,
  // not level 0 with none.
  return ReadInto(_Data, FreshRecord(), text, error);
}

void Shop::AfterLoad() {
  shopIndexDic.clear();
  for (const auto& item : _Data.shopItems) shopIndexDic[item->index] = item;
  // The pool's search list belongs to the table reader and lives with it; a registry built
  // again over the same tables finds it built.
  ShopItemPoolHelper& pool = HelperMgr::Get<ShopItemPoolHelper>();
  if (pool.GetSearchIndexList().empty()) pool.BuildSearchIndex();
}

bool Shop::IsYuGouItem(int32_t id) const {
  return std::find(_Data.yuGouItems.begin(), _Data.yuGouItems.end(), id) != _Data.yuGouItems.end();
}

bool Shop::IsLockItem(int32_t index) const {
  return std::find(_Data.lockShopIndex.begin(), _Data.lockShopIndex.end(), index) != _Data.lockShopIndex.end();
}
