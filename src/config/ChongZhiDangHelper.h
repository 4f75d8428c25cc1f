/*
 * Declares the row type of the tier table and its reader. The base class keeps the rows in
 * config.root, and the reader adds an index of positions into them, so reordering or replacing the
 * rows makes the index stale until BuildIndexes runs again.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct ChongZhiDangConfig {
  int id = 0;
  // The lookups by tier use this column, not id.
  int dang_id = 0;
  std::string name;
  std::string icon;
  int yuan_bao_cnt = 0;
  std::string shou_chong_desc;
  int te_quan_exp = 0;
  int pay_cnt = 0;
  CONFIG_FIELDS(ChongZhiDangConfig, id, dang_id, name, icon, yuan_bao_cnt, shou_chong_desc, te_quan_exp,
               pay_cnt)
};

struct ChongZhiDangRoot {
  std::vector<ChongZhiDangConfig> root;
};

class ChongZhiDangHelper : public TableHelper<ChongZhiDangRoot> {
 public:
  std::string GetJsonPath() const override;

  // By 0-based row index, or by dang_id; an index or tier without a row is an error.
  int GetLen() const;
  bool CheckMaxByIndex(int curIndex) const;
  std::string GetNameByIndex(int index) const;
  // Returns the description text, not a count.
  std::string GetShouChongDescCntByIndex(int index) const;
  std::string GetIconByIndex(int index) const;
  int GetPayCntByIndex(int index) const;
  int GetDangIdByIndex(int index) const;
  int GetRewardYuanBaoCntById(int dangId) const;
  int GetRewardTeQuanExpById(int dangId) const;
  int GetPayCntByDangId(int dangId) const;

  // dang_id -> row position
  std::unordered_map<int, int> dic;

 protected:
  void BuildIndexes() override;
};
