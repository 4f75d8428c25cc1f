#include "config/AttributeHelper.h"

std::string AttributeHelper::GetJsonPath() const { return "Config/attribute_cf.json"; }
