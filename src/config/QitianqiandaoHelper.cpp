#include "config/QitianqiandaoHelper.h"

std::string QitianqiandaoHelper::GetJsonPath() const { return "Config/qitianqiandao_cf.json"; }
