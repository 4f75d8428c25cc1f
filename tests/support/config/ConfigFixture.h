#pragma once
// Loading fixture tables into the table registry. A fixture is a folder of table files
// (NAME_cf.json) under tests/fixtures/; single files can be replaced or dropped per test.
//
//   auto tables = testing_support::FixtureTables("config/complete");
//   tables["level_cf.json"] = R"({"root":[{"id":1}]})";
//   tables.erase("lang3_cf.json");
//   ASSERT_TRUE(testing_support::LoadConfigTables(tables));
//   HelperMgr::Get<LevelHelper>() ...
#include <map>
#include <string>

namespace testing_support {

// The table files of tests/fixtures/<relative>, by file name.
std::map<std::string, std::string> FixtureTables(const std::string& relative);

// The text of the merged configuration asset for these tables.
std::string MergedConfig(const std::map<std::string, std::string>& tablesByFile);

// Builds a fresh registry and loads it from these tables; answers whether the completion
// callback ran. A malformed table throws, as loading does.
bool LoadConfigTables(const std::map<std::string, std::string>& tablesByFile);
bool LoadConfigFixture(const std::string& relative);

}  // namespace testing_support
