#include "config/DramaHelper.h"

#include "config/TableLookup.h"

std::string DramaHelper::GetShow(int index) const { return RowByIndex(config.root, index, "story pages").show; }
