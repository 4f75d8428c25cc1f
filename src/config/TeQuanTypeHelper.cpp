#include "config/TeQuanTypeHelper.h"

std::string TeQuanTypeHelper::GetJsonPath() const { return "Config/te_quan_type_cf.json"; }
