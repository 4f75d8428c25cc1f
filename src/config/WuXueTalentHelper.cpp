/*
 * Reads single talent columns by position; the row's own id is not compared, so the file must list
 * ids from 1 upward without gaps.
 */
#include "config/WuXueTalentHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/wu_xue_talent_cf.json";
}

std::string WuXueTalentHelper::GetJsonPath() const { return kKey; }

EQuality WuXueTalentHelper::GetQuality(int id) const { return RowById(config.root, id, kKey).quality; }
int WuXueTalentHelper::GetRuMenArg(int id) const { return RowById(config.root, id, kKey).rumen_arg; }
int WuXueTalentHelper::GetQianLiQualityValue(int id) const { return RowById(config.root, id, kKey).qianli_value; }
