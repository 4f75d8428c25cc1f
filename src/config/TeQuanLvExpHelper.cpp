#include "config/TeQuanLvExpHelper.h"

std::string TeQuanLvExpHelper::GetJsonPath() const { return "Config/te_quan_lv_exp_cf.json"; }
