#pragma once
// A float as a plain decimal number: the shortest text that reads back to the same
// single-precision value, never in exponent form (1.5, 2, 1.25, 0.0001).
#include <string>

std::string PlainDecimal(float value);
