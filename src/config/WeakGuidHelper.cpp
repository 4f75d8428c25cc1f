#include "config/WeakGuidHelper.h"

std::string WeakGuidHelper::GetJsonPath() const { return "Config/weak_guid_cf.json"; }
