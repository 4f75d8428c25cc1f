#pragma once
// The bonus-source line of the reward panels: "additive_desc" naming the sources that raise
// the reward, one alone or all joined by "dunhao"; empty when none applies.
#include <string>
#include <vector>

std::string AdditiveLine(const std::vector<std::string>& names);
