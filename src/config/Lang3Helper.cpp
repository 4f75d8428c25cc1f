/*
 * Tells the loader which merged member fills Lang3Helper.
 */
#include "config/Lang3Helper.h"

std::string Lang3Helper::GetJsonPath() const { return "Config/lang3_cf.json"; }
