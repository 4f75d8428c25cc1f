/*
 * Checks the table files and collects every finding as a ContentFailure instead of stopping at the
 * first. Run first calls CheckFormat, which tests JSON, columns and loading, and stores the rows
 * of the tables that pass. The rules then run in order and read those rows through Rows, so a
 * table that failed its format is skipped by the rule builders here. The builders return rules
 * that hold copies of their arguments, and ReadSceneFiles gathers the scene texts by relative
 * path.
 */
#include "config/ContentCheck.h"

#include <set>

#include "config/CanshuHelper.h"
#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"

namespace {
constexpr const char* kFileEnding = "_cf.json";

// Cuts the last 8 characters without comparing them, so "level_cf.json" (13 characters) gives
// "level". A name of 8 characters or fewer is returned whole.
std::string TableOfFile(const std::string& file) {
  std::string end = kFileEnding;
  return file.size() > end.size() ? file.substr(0, file.size() - end.size()) : file;
}
std::string FileOfTable(const std::string& table) { return table + kFileEnding; }

// A string is shown without its quotes, so the text "5" and the number 5 count as equal where
// values are compared through this.
std::string ValueText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
}  // namespace

std::string ContentFailure::ToString() const {
  std::string where = file;
  // Row numbers start at 1; 0 means that the failure concerns the whole file and no row is
  // printed.
  if (row > 0) where += ": row " + std::to_string(row);
  return where + ": [" + rule + "] " + message;
}

ContentCheck::ContentCheck(std::map<std::string, std::string> files, std::map<std::string, std::string> scenes)
    : files_(std::move(files)), scenes_(std::move(scenes)) {}

void ContentCheck::Fail(const std::string& table, int row, const std::string& rule, const std::string& message) {
  failures_.push_back({FileOfTable(table), row, rule, message});
}

// Takes the file name as it is, where Fail takes a table name and adds the ending.
void ContentCheck::FailFile(const std::string& file, int row, const std::string& rule, const std::string& message) {
  failures_.push_back({file, row, rule, message});
}

namespace {
// Finds members named twice in one object: the parser keeps only the last of them, so the
// earlier value is silently lost. Rows are the objects of the "root" array.
class RepeatedMembers : public nlohmann::json_sax<nlohmann::json> {
 public:
  struct Found {
    int row;  // 0 outside the rows
    std::string member;
  };
  std::vector<Found> found;

  bool null() override { return Element(); }
  bool boolean(bool) override { return Element(); }
  bool number_integer(number_integer_t) override { return Element(); }
  bool number_unsigned(number_unsigned_t) override { return Element(); }
  bool number_float(number_float_t, const string_t&) override { return Element(); }
  bool string(string_t&) override { return Element(); }
  bool binary(binary_t&) override { return Element(); }
  bool start_object(std::size_t) override {
    // Counted before the push: the row test looks at the top of the stack, which must still be the
    // root array. After the push the new object would be on top and the row would be missed.
    Element();
    stack_.push_back({true, lastKey_ == "root" && stack_.size() == 1, {}});
    return true;
  }
  bool key(string_t& k) override {
    lastKey_ = k;
    // Each open object has its own set of names, so the same member in two rows is no repeat.
    // After the root array closes, row_ still holds the last row's number, hence the InRows test
    // before it is used.
    if (!stack_.back().keys.insert(k).second) found.push_back({InRows() ? row_ : 0, k});
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Element();
    // Only a "root" array opened directly in the document object qualifies, when the stack holds
    // just that object. An array called "root" deeper inside a row is not taken for the table's
    // rows.
    stack_.push_back({false, lastKey_ == "root" && stack_.size() == 1, {}});
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  // Returning false ends the parse. CheckFormat calls this check only for text that has already
  // parsed.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool object;
    bool rootArray;  // the "root" member of the document
    std::set<std::string> keys;
  };
  // Every value directly in the root array is a row (one that is no object is reported elsewhere).
  bool Element() {
    // The first element makes this 1, which matches the row numbers of the other checks.
    if (InRootArray()) ++row_;
    return true;
  }
  bool InRootArray() const { return !stack_.empty() && !stack_.back().object && stack_.back().rootArray; }
  // Inside a row: below the root array.
  bool InRows() const {
    // The whole stack is searched because a nested object inside a row has further frames above
    // the root array.
    for (const Frame& f : stack_)
      if (!f.object && f.rootArray) return true;
    return false;
  }
  std::vector<Frame> stack_;
  std::string lastKey_;
  int row_ = 0;
};
}  // namespace

void ContentCheck::CheckRepeatedMembers(const std::string& table, const std::string& text) {
  RepeatedMembers sax;
  // Works on the raw text, since a parsed document no longer shows that a member was repeated.
  nlohmann::json::sax_parse(text, &sax);
  for (auto& f : sax.found) Fail(table, f.row, "repeated-member", "member \"" + f.member + "\" is given twice");
}

// Null when the table is absent or failed its format check, so each rule must test the result
// before using it. The pointer refers into rows_, which Run clears when it starts.
const nlohmann::json* ContentCheck::Rows(const std::string& table) const {
  auto it = rows_.find(table);
  return it == rows_.end() ? nullptr : &it->second;
}

std::vector<ContentFailure> ContentCheck::Run(const std::vector<ContentRule>& rules) {
  failures_.clear();
  rows_.clear();
  // Must come before the rules, as it fills the rows they read.
  CheckFormat();
  for (const ContentRule& rule : rules) {
    currentRule_ = rule.name;
    // A rule that throws adds one failure and the next rule still runs; what it reported before
    // throwing is kept.
    try {
      rule.check(*this);
    } catch (const std::exception& e) {
      failures_.push_back({"", 0, rule.name, std::string("the rule could not run: ") + e.what()});
    }
  }
  currentRule_.clear();
  return failures_;
}

void ContentCheck::CheckFormat() {
  // Readers by table file; two readers may share one file.
  std::map<std::string, std::vector<HelperMgr::RegisteredReader>> readers;
  for (auto& r : HelperMgr::CreateReaders()) {
    // Taken before the reader is moved into the map on the next step. The key's "Config/" prefix
    // is removed so that it matches the file names in files_.
    std::string file = TableFileOfKey(r.reader->GetJsonPath());
    readers[file].push_back(std::move(r));
  }

  for (auto& [file, list] : readers)
    if (!files_.count(file)) Fail(TableOfFile(file), 0, "table-missing", "no table file for " + list.front().name);

  for (auto& [file, text] : files_) {
    std::string table = TableOfFile(file);
    auto found = readers.find(file);
    if (found == readers.end()) {
      Fail(table, 0, "unknown-table", "no reader reads this table (misspelt file name?)");
      continue;
    }
    std::string why;
    std::optional<nlohmann::json> parsed = engine::ParseJson(text, &why);
    if (!parsed) {
      Fail(table, 0, "json", "not valid JSON: " + why);
      continue;
    }
    nlohmann::json doc = std::move(*parsed);
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_array()) {
      Fail(table, 0, "root", "the table is not an object with a \"root\" array");
      continue;
    }
    // Columns are judged by the first reader's schema even when several readers share the file.
    // Without a schema every column is reported as unknown.
    const TableSchema* schema = found->second.front().reader->Schema();
    // Remembering the count lets the later tests tell whether this table added failures, whatever
    // other tables reported.
    size_t before = failures_.size();
    CheckRepeatedMembers(table, text);
    const nlohmann::json& rows = doc["root"];
    for (size_t i = 0; i < rows.size(); ++i) {
      int row = static_cast<int>(i + 1);
      if (!rows[i].is_object()) {
        Fail(table, row, "row", "the row is not an object");
        continue;
      }
      for (auto it = rows[i].begin(); it != rows[i].end(); ++it) {
        const ColumnInfo* column = schema ? schema->Find(it.key()) : nullptr;
        if (!column) {
          Fail(table, row, "column", "unknown column \"" + it.key() + "\"");
          continue;
        }
        if (auto err = ColumnValueError(column->kind, it.value()))
          Fail(table, row, "type", "column \"" + it.key() + "\": " + *err);
      }
    }
    // The readers are given only a table whose rows and columns raised no failure, so one bad
    // value is not reported again as a load error.
    if (failures_.size() != before) continue;
    for (auto& r : found->second) {
      try {
        r.reader->Init(text);
      } catch (const std::exception& e) {
        Fail(table, 0, "load", r.name + " cannot load the table: " + e.what());
      }
    }
    // The rows are copied, because doc ends with this pass of the loop.
    if (failures_.size() == before) rows_.emplace(table, rows);
  }
}

// A missing or non-numeric column gives 0, so a rule cannot tell it from a stored 0. A real number
// loses its fraction: 2.9 gives 2 and -2.9 gives -2.
int64_t RowInt(const nlohmann::json& row, const std::string& column) {
  auto it = row.find(column);
  if (it == row.end() || !it->is_number()) return 0;
  return it->is_number_integer() ? it->get<int64_t>() : static_cast<int64_t>(it->get<double>());
}

double RowNumber(const nlohmann::json& row, const std::string& column) {
  auto it = row.find(column);
  return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::map<std::string, std::string> ReadSceneFiles(const std::filesystem::path& assetsDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(assetsDir, ec)) throw ConfigError("No assets folder at " + assetsDir.string());
  std::map<std::string, std::string> scenes;
  // The iterator is advanced with the error code, so a folder that cannot be read ends the loop
  // and is reported after it.
  for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    // Skeleton data comes along: the fight's templates are checked against their clips.
    const std::string name = path.filename().string();
    // path.extension() would give only ".json" here, so the last 10 characters are compared
    // instead.
    const bool skeleton = name.size() > 10 && name.compare(name.size() - 10, 10, ".skel.json") == 0;
    if (!it->is_regular_file() || (path.extension() != ".scene" && path.extension() != ".prefab" && !skeleton))
      continue;
    engine::ReadResult text = engine::ReadFile(path, engine::FileKind::Asset);
    if (!text) throw ConfigError("Cannot read " + text.error);
    // Keys are relative to the assets folder and use forward slashes on every platform.
    scenes.emplace(std::filesystem::relative(path, assetsDir).generic_string(), std::move(*text));
  }
  if (ec) throw ConfigError("Cannot list the assets folder " + assetsDir.string() + ": " + ec.message());
  return scenes;
}

// A number is not converted to text; like a missing column, it gives an empty string.
std::string RowText(const nlohmann::json& row, const std::string& column) {
  auto it = row.find(column);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ContentRule UniqueColumn(const std::string& table, const std::string& column) { return UniqueColumns(table, {column}); }

// Joins the chosen columns of a row into one text, such as "a 1, b 2", and reports a row whose
// text has been seen before.
ContentRule UniqueColumns(const std::string& table, const std::vector<std::string>& columns) {
  return {"unique", [table, columns](ContentCheck& c) {
            const nlohmann::json* rows = c.Rows(table);
            if (!rows) return;
            std::map<std::string, int> seen;
            for (size_t i = 0; i < rows->size(); ++i) {
              // A single column that a row lacks is left out; in a set of columns a missing
              // member reads as the reader reads it.
              std::string v;
              if (columns.size() == 1) {
                auto it = (*rows)[i].find(columns[0]);
                if (it == (*rows)[i].end()) continue;
                v = columns[0] + " " + ValueText(*it);
              } else {
                for (const std::string& col : columns) {
                  auto it = (*rows)[i].find(col);
                  v += (v.empty() ? "" : ", ") + col + " " + (it == (*rows)[i].end() ? "0" : ValueText(*it));
                }
              }
              // emplace keeps the first entry, so a third copy is also reported against the first
              // row, not the second.
              auto [pos, fresh] = seen.emplace(v, static_cast<int>(i + 1));
              if (!fresh)
                c.Fail(table, static_cast<int>(i + 1), c.currentRule(), v + " repeats row " + std::to_string(pos->second));
            }
          }};
}

ContentRule ContiguousIds(const std::string& table, const std::string& column, int first) {
  return {"contiguous-ids", [table, column, first](ContentCheck& c) {
            const nlohmann::json* rows = c.Rows(table);
            if (!rows) return;
            for (size_t i = 0; i < rows->size(); ++i) {
              // With first = 1, row 3 must hold 3. A gap shifts all that follows: ids 1, 2, 4, 5
              // fail in rows 3 and 4.
              int64_t expected = first + static_cast<int64_t>(i);
              int64_t v = RowInt((*rows)[i], column);
              if (v != expected)
                c.Fail(table, static_cast<int>(i + 1), c.currentRule(),
                       column + " is " + std::to_string(v) + ", expected " + std::to_string(expected));
            }
          }};
}

ContentRule RowCount(const std::string& table, size_t count, bool atLeast) {
  return {"row-count", [table, count, atLeast](ContentCheck& c) {
            const nlohmann::json* rows = c.Rows(table);
            if (!rows) return;
            // The count is exact unless atLeast is set; then only too few rows fail.
            if (atLeast ? rows->size() < count : rows->size() != count)
              c.Fail(table, 0, c.currentRule(),
                     std::to_string(rows->size()) + " rows, expected " + (atLeast ? "at least " : "") + std::to_string(count));
          }};
}

ContentRule BandsAscending(const std::string& table, const std::string& column, const std::string& groupColumn) {
  return {"bands-ascending", [table, column, groupColumn](ContentCheck& c) {
            const nlohmann::json* rows = c.Rows(table);
            if (!rows) return;
            std::map<int64_t, std::pair<int64_t, int>> last;  // group -> (bound, row)
            for (size_t i = 0; i < rows->size(); ++i) {
              // Without a group column all rows form one group. Rows of different groups may be
              // mixed, since each group keeps its own last bound.
              int64_t group = groupColumn.empty() ? 0 : RowInt((*rows)[i], groupColumn);
              int64_t v = RowInt((*rows)[i], column);
              auto it = last.find(group);
              // An equal bound fails too.
              if (it != last.end() && v <= it->second.first)
                c.Fail(table, static_cast<int>(i + 1), c.currentRule(),
                       column + " " + std::to_string(v) + " does not rise above " + std::to_string(it->second.first) +
                           " of row " + std::to_string(it->second.second));
              // Stored even after a failure, so the next row is compared with its direct
              // predecessor in the group: for 10, 5, 7 only the second row fails.
              last[group] = {v, static_cast<int>(i + 1)};
            }
          }};
}

ContentRule References(const std::string& table, const std::string& column, const std::string& targetTable,
                       const std::string& targetColumn, std::vector<int64_t> ignored) {
  return {"reference", [=](ContentCheck& c) {
            const nlohmann::json* rows = c.Rows(table);
            const nlohmann::json* targets = c.Rows(targetTable);
            // If the target table failed its own checks, the rule stays silent instead of
            // reporting every reference as broken.
            if (!rows || !targets) return;
            std::set<int64_t> known;
            for (auto& t : *targets) known.insert(RowInt(t, targetColumn));
            std::set<int64_t> skip(ignored.begin(), ignored.end());
            for (size_t i = 0; i < rows->size(); ++i) {
              int64_t v = RowInt((*rows)[i], column);
              // A row without the column reads as 0, so it is reported unless 0 is ignored or is
              // itself a known target value.
              if (skip.count(v) || known.count(v)) continue;
              c.Fail(table, static_cast<int>(i + 1), c.currentRule(),
                     column + " " + std::to_string(v) + " is no " + targetColumn + " of " + FileOfTable(targetTable));
            }
          }};
}

ContentRule ParametersPresent() {
  return {"parameters", [](ContentCheck& c) {
            const std::string table = "canshu";
            const nlohmann::json* rows = c.Rows(table);
            if (!rows) return;
            // The first row of a repeated key is the one the game reads.
            std::map<std::string, std::pair<std::string, int>> values;
            for (size_t i = 0; i < rows->size(); ++i)
              values.try_emplace(RowText((*rows)[i], "key"), RowText((*rows)[i], "value"), static_cast<int>(i + 1));
            // Goes through the keys the game reads, so extra keys in the table are not reported.
            for (const ParameterKey& p : CanshuHelper::ParameterKeys()) {
              auto it = values.find(p.key);
              if (it == values.end()) {
                c.Fail(table, 0, c.currentRule(), std::string("parameter \"") + p.key + "\" is missing");
                continue;
              }
              const std::string& text = it->second.first;
              // The declared type picks the parser: "12.5" is accepted for a Float parameter and
              // rejected for an Int one.
              bool ok = p.type == ParameterType::Int ? ParseParameterInt(text).has_value() : ParseParameterFloat(text).has_value();
              if (!ok)
                c.Fail(table, it->second.second, c.currentRule(),
                       std::string("parameter \"") + p.key + "\" = \"" + text + "\" is not " +
                           (p.type == ParameterType::Int ? "an integer" : "a decimal number"));
            }
          }};
}
