/*
 * Names the table file that AutoLangHelper's texts are loaded from.
 */
#include "config/AutoLangHelper.h"

std::string AutoLangHelper::GetJsonPath() const { return "Config/lang1_cf.json"; }
