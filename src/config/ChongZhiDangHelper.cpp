/*
 * Serves the rows of one tier table by row index or by dang_id. The index getters go straight to
 * the loaded rows, while the dang_id getters look up a row position in dic first, so BuildIndexes
 * must run after a load and before them. Name and description pass through HelperMgr::GetAutoLang;
 * the other columns are returned as stored.
 */
#include "config/ChongZhiDangHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/chong_zhi_dang_cf.json";
}

std::string ChongZhiDangHelper::GetJsonPath() const { return kKey; }

void ChongZhiDangHelper::BuildIndexes() {
  // Emptied first, so that no position from an earlier load points into the new rows.
  dic.clear();
  BuildKeyedIndex(dic, config.root, &ChongZhiDangConfig::dang_id);
}

int ChongZhiDangHelper::GetLen() const { return static_cast<int>(config.root.size()); }
// With 6 rows, 5 gives false and 6 gives true; an empty table gives true already at 0.
bool ChongZhiDangHelper::CheckMaxByIndex(int curIndex) const { return curIndex >= GetLen(); }
std::string ChongZhiDangHelper::GetNameByIndex(int index) const {
  return HelperMgr::GetAutoLang(RowByIndex(config.root, index, kKey).name);
}
std::string ChongZhiDangHelper::GetShouChongDescCntByIndex(int index) const {
  return HelperMgr::GetAutoLang(RowByIndex(config.root, index, kKey).shou_chong_desc);
}
std::string ChongZhiDangHelper::GetIconByIndex(int index) const { return RowByIndex(config.root, index, kKey).icon; }
int ChongZhiDangHelper::GetPayCntByIndex(int index) const { return RowByIndex(config.root, index, kKey).pay_cnt; }
int ChongZhiDangHelper::GetDangIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).dang_id; }
int ChongZhiDangHelper::GetRewardYuanBaoCntById(int dangId) const {
  return RowByKey(config.root, dic, dangId, kKey).yuan_bao_cnt;
}
int ChongZhiDangHelper::GetRewardTeQuanExpById(int dangId) const {
  return RowByKey(config.root, dic, dangId, kKey).te_quan_exp;
}
int ChongZhiDangHelper::GetPayCntByDangId(int dangId) const { return RowByKey(config.root, dic, dangId, kKey).pay_cnt; }
