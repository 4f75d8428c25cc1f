/*
 * Turns a folder of table files into the text of one merged asset. ReadTableFolder loads the files
 * by name, CompactTables can shrink their JSON, and MergeTables puts each text under its prefixed
 * key.
 */
#include "config/ConfigMerge.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "config/ConfigError.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"

namespace {
constexpr const char* kKeyPrefix = "Config/";
constexpr const char* kFileEnding = "_cf.json";
}  // namespace

std::string TableKeyOfFile(const std::string& fileName) { return kKeyPrefix + fileName; }

std::string TableFileOfKey(const std::string& tableKey) {
  const std::string_view prefix = kKeyPrefix;
  // A key without the prefix comes back unchanged.
  return tableKey.starts_with(prefix) ? tableKey.substr(prefix.size()) : tableKey;
}

std::map<std::string, std::string> ReadTableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw ConfigError("No table folder at " + folder.string());
  std::map<std::string, std::string> tables;
  for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.ends_with(kFileEnding)) continue;
    engine::ReadResult text = engine::ReadFile(entry.path(), engine::FileKind::Table);
    if (!text) throw ConfigError("Cannot read the table file " + text.error);
    tables.emplace(name, std::move(*text));
  }
  // If the folder cannot be opened, the iterator starts at its end, the loop is skipped and the
  // reason surfaces here.
  if (ec) throw ConfigError("Cannot list the table folder " + folder.string() + ": " + ec.message());
  return tables;
}

std::string MergeTables(const std::map<std::string, std::string>& tablesByFile) {
  nlohmann::json merged = nlohmann::json::object();
  // The text becomes a JSON string value, not a nested object, so readers must parse it a second
  // time.
  for (auto& [file, text] : tablesByFile) merged[TableKeyOfFile(file)] = text;
  return merged.dump();
}

std::map<std::string, std::string> CompactTables(const std::map<std::string, std::string>& tablesByFile) {
  std::map<std::string, std::string> out;
  for (auto& [file, text] : tablesByFile) {
    std::string why;
    std::optional<nlohmann::json> doc = engine::ParseJson(text, &why);
    if (!doc) throw TableFormatError("The table file " + file + " is not valid JSON: " + why);
    // Dumping without an indent drops the blanks between tokens; object members come out sorted by
    // name.
    out.emplace(file, doc->dump());
  }
  return out;
}
