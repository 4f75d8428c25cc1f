#include "config/CurrencyHelper.h"

std::string CurrencyHelper::GetJsonPath() const { return "Config/currency_cf.json"; }
