/*
 * Declares the table of goods with their exchange item, resume item and price, and the helper that
 * reads it. Callers can walk the rows with GetLen and GetShopIdByIndex, then ask for the rest by
 * shop_id.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct CangJingGeConfig {
  int id = 0;
  int shop_id = 0;
  int duihuan_item = 0;
  int resume_item = 0;
  int price = 0;
  CONFIG_FIELDS(CangJingGeConfig, id, shop_id, duihuan_item, resume_item, price)
};

struct CangJingGeRoot {
  std::vector<CangJingGeConfig> root;
};

class CangJingGeHelper : public TableHelper<CangJingGeRoot> {
 public:
  std::string GetJsonPath() const override;

  int GetLen() const;
  int GetShopIdByIndex(int index) const;
  // By shop_id; goods without a row are an error.
  int GetDuiHuanItemIdByShopId(int shopId) const;
  int GetResumeItemIdByShopId(int shopId) const;
  int GetPriceByShopId(int shopId) const;

  // shop_id -> row position
  std::unordered_map<int, int> shopIdDic;

 protected:
  // shopIdDic stores positions, not rows, so any change to the order of `root` makes it stale
  // until this runs again.
  void BuildIndexes() override;
};
