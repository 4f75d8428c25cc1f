/*
 * Ties Lang1Helper to its table; HelperMgr::GetLang1 answers from it.
 */
#include "config/Lang1Helper.h"

std::string Lang1Helper::GetJsonPath() const { return "Config/lang1_cf.json"; }
