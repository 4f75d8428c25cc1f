/*
 * Supplies the neutral defaults that a reader without a table inherits.
 */
#include "config/HelperBase.h"

void HelperBase::Init(const std::string&) {}

std::string HelperBase::GetJsonPath() const { return {}; }
