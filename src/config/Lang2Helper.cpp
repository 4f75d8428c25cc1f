/*
 * Supplies the table key behind the texts of HelperMgr::GetLang2.
 */
#include "config/Lang2Helper.h"

std::string Lang2Helper::GetJsonPath() const { return "Config/lang2_cf.json"; }
