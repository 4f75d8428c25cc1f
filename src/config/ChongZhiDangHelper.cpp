#include "config/ChongZhiDangHelper.h"

std::string ChongZhiDangHelper::GetJsonPath() const { return "Config/chong_zhi_dang_cf.json"; }
