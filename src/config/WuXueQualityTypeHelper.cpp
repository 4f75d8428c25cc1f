#include "config/WuXueQualityTypeHelper.h"

std::string WuXueQualityTypeHelper::GetJsonPath() const { return "Config/wu_xue_quality_type_cf.json"; }
