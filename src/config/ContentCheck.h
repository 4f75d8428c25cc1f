#pragma once
// The check of the table files that CI runs on assets/config: every file valid JSON with a
// "root" array of row objects, no member named twice in a row, only the columns its reader
// knows, values of the columns' types, every reader's table present and loadable, and then
// the content rules of ContentRules(). The scenes and templates given with the tables are
// checked too: every text key they name is in its text table. Each failure names the file,
// the row and the rule.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ContentFailure {
  std::string file;  // "level_cf.json"
  int row = 0;       // 1-based; 0 for the file as a whole
  std::string rule;
  std::string message;

  std::string ToString() const;
};

class ContentCheck;

struct ContentRule {
  std::string name;
  std::function<void(ContentCheck&)> check;
};

// The content rules, in the order they run. Rules are added to the list in ContentRules.cpp.
const std::vector<ContentRule>& ContentRules();

class ContentCheck {
 public:
  // Table files by file name ("level_cf.json") -> JSON text; scenes and templates by their
  // path under the assets folder ("Scenes/EnterScene.scene") -> JSON text.
  explicit ContentCheck(std::map<std::string, std::string> files, std::map<std::string, std::string> scenes = {});

  // Runs the format checks and then `rules`; answers every failure.
  std::vector<ContentFailure> Run(const std::vector<ContentRule>& rules = ContentRules());

  // For rules: the rows of table `table` ("level"), or null when its file is absent or did
  // not pass the format checks (those failures are reported already).
  const nlohmann::json* Rows(const std::string& table) const;
  void Fail(const std::string& table, int row, const std::string& rule, const std::string& message);
  // A failure in a file that is not a table (a scene or template), named as given.
  void FailFile(const std::string& file, int row, const std::string& rule, const std::string& message);
  const std::string& currentRule() const { return currentRule_; }
  // The scenes and templates, by path.
  const std::map<std::string, std::string>& scenes() const { return scenes_; }

 private:
  void CheckFormat();

  void CheckRepeatedMembers(const std::string& table, const std::string& text);

  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> scenes_;
  std::map<std::string, nlohmann::json> rows_;  // by table name, files that passed the format checks
  std::vector<ContentFailure> failures_;
  std::string currentRule_;
};

// The scenes (*.scene) and templates (*.prefab) under an assets folder, by path relative to
// it. Throws ConfigError when the folder or a file cannot be read.
std::map<std::string, std::string> ReadSceneFiles(const std::filesystem::path& assetsDir);

// The integer in column `column` of a row (0 when the member is missing, as the reader reads it).
int64_t RowInt(const nlohmann::json& row, const std::string& column);
// The number in column `column` of a row (0 when the member is missing).
double RowNumber(const nlohmann::json& row, const std::string& column);
std::string RowText(const nlohmann::json& row, const std::string& column);

// Rule builders for the common kinds of content rule. Tables are named without "_cf.json".
// No two rows share a value of `column`.
ContentRule UniqueColumn(const std::string& table, const std::string& column);
// No two rows share the values of all of `columns`.
ContentRule UniqueColumns(const std::string& table, const std::vector<std::string>& columns);
// Row n (1-based) holds n in `column`: for tables read by id - 1.
ContentRule ContiguousIds(const std::string& table, const std::string& column, int first = 1);
// The table holds exactly `count` rows (or at least `count` when `atLeast`).
ContentRule RowCount(const std::string& table, size_t count, bool atLeast = false);
// `column` rises strictly from row to row (within each value of `groupColumn` when given).
ContentRule BandsAscending(const std::string& table, const std::string& column, const std::string& groupColumn = "");
// Every value of `column` other than the ignored ones is a value of `targetColumn` in `targetTable`.
ContentRule References(const std::string& table, const std::string& column, const std::string& targetTable,
                       const std::string& targetColumn, std::vector<int64_t> ignored = {0});
// Every parameter key the game reads is present in the parameter table and reads as its type.
ContentRule ParametersPresent();
// With templates given and a feature that flies its icon: the flight panel
// "UIFlySystemIconPanel" exists and carries UIFlySystemIcon on its root.
ContentRule FlightPanelTemplate();
