#include "config/TeQuanPackageHelper.h"

std::string TeQuanPackageHelper::GetJsonPath() const { return "Config/te_quan_package_cf.json"; }
