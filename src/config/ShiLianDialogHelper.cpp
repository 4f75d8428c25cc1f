#include "config/ShiLianDialogHelper.h"

std::string ShiLianDialogHelper::GetJsonPath() const { return "Config/shi_lian_dialog_cf.json"; }
