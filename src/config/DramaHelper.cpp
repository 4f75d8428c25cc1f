/*
 * Returns story text by its 0-based position in the table; row ids play no part.
 */
#include "config/DramaHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/drama_cf.json";
}

std::string DramaHelper::GetJsonPath() const { return kKey; }

std::string DramaHelper::GetShow(int index) const { return RowByIndex(config.root, index, "story lines").show; }
