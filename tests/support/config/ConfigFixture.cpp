/*
 * Turns a folder of fixture tables into one merged text and loads it into a newly reset registry.
 */
#include "support/config/ConfigFixture.h"

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "support/Harness.h"

namespace testing_support {

std::map<std::string, std::string> FixtureTables(const std::string& relative) {
  return ReadTableFolder(FixturePath(relative));
}

std::string MergedConfig(const std::map<std::string, std::string>& tablesByFile) { return MergeTables(tablesByFile); }

bool LoadConfigTables(const std::map<std::string, std::string>& tablesByFile) {
  HelperMgr::ResetInstance();
  bool finished = false;
  // The answer is taken as soon as this call returns, so it is true only if the callback ran
  // during the call.
  HelperMgr::Instance().ConfigHelperFromText(MergeTables(tablesByFile), [&finished] { finished = true; });
  return finished;
}

bool LoadConfigFixture(const std::string& relative) { return LoadConfigTables(FixtureTables(relative)); }

}  // namespace testing_support
