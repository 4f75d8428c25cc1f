/*
 * Gives the preset ranking rows by 0-based position; GeItem returns a copy of the row.
 */
#include "config/RankListHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/rank_list_cf.json";
}

std::string RankListHelper::GetJsonPath() const { return kKey; }

int RankListHelper::GeLen() const { return static_cast<int>(config.root.size()); }
RankListConfigItem RankListHelper::GeItem(int index) const { return RowByIndex(config.root, index, kKey); }
