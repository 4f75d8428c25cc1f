#pragma once
// Building the merged configuration asset from the table files (assets/config/NAME_cf.json):
// one JSON object from table key ("Config/NAME_cf.json") to the table's JSON text.
#include <filesystem>
#include <map>
#include <string>

// "level_cf.json" -> "Config/level_cf.json".
std::string TableKeyOfFile(const std::string& fileName);
// "Config/level_cf.json" -> "level_cf.json".
std::string TableFileOfKey(const std::string& tableKey);

// The table files of a folder (every *_cf.json), by file name. Throws ConfigError when the
// folder or a file cannot be read.
std::map<std::string, std::string> ReadTableFolder(const std::filesystem::path& folder);

// The merged asset's text for tables given by file name, each text embedded as it is.
std::string MergeTables(const std::map<std::string, std::string>& tablesByFile);

// Each table parsed and written compactly; a file that is not valid JSON is a TableFormatError
// naming it.
std::map<std::string, std::string> CompactTables(const std::map<std::string, std::string>& tablesByFile);
