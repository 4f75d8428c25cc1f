#include "config/TeQuanLvArgHelper.h"

std::string TeQuanLvArgHelper::GetJsonPath() const { return "Config/te_quan_lv_arg_cf.json"; }
