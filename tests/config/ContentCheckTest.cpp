/*
 * Runs the content check, and the merge step beside it, on table sets kept as text in memory and
 * compares the reported failures with the expected file, row and rule. The checking tests start
 * from a copy of the complete fixture and replace, add or drop tables in it, so an unexpected
 * failure points at the edit. That makes the first test the baseline for the others. Rows count
 * from 1 in table order, and row 0 stands for the table as a whole.
 */
#include <gtest/gtest.h>

#include "config/ConfigError.h"
#include "config/ConfigMerge.h"
#include "config/ContentCheck.h"
#include "support/config/ConfigFixture.h"

using testing_support::FixtureTables;

namespace {
// The format checks and the rules whose outcome on the fixture these tests know.
std::vector<ContentRule> KnownRules() {
  // A rule added here must pass on the complete fixture, because the baseline test expects no
  // failure at all from this list.
  return {ParametersPresent(), UniqueColumn("currency", "item_id"), UniqueColumn("canshu", "key")};
}

// Looks for one failure that matches in file, row and rule. The message is not compared, and
// further failures beside the wanted one do not matter.
bool Has(const std::vector<ContentFailure>& failures, const std::string& file, int row, const std::string& rule) {
  for (auto& f : failures)
    if (f.file == file && f.row == row && f.rule == rule) return true;
  return false;
}

std::string Shown(const std::vector<ContentFailure>& failures) {
  std::string s;
  for (auto& f : failures) s += f.ToString() + "\n";
  return s;
}
}  // namespace

// The tests below edit this fixture, so when this one fails, look here first: their extra failures
// may come from the fixture itself.
TEST(ContentCheck, TheCompleteFixturePasses) {
  ContentCheck check(FixtureTables("config/complete"));
  auto failures = check.Run(KnownRules());
  EXPECT_TRUE(failures.empty()) << Shown(failures);
}

// Each case spoils one table. In [{"id": 1}, 2] the second element is no object, hence row 2,
// while a second "root" belongs to no row, hence row 0. For the item ids 1, 2, 1 the later
// duplicate is reported, row 3.
TEST(ContentCheck, EachBrokenTableIsReportedWithFileRowAndRule) {
  struct Case {
    const char* file;
    const char* text;  // null: the file is left out
    const char* rule;
    int row;
  };
  const std::vector<Case> cases = {
      {"level_cf.json", R"({"root": [{"id": 1},])", "json", 0},
      {"level_cf.json", R"({"rows": []})", "root", 0},
      {"level_cf.json", R"({"root": [{"id": 1}, 2]})", "row", 2},
      {"level_cf.json", R"({"root": [{"id": 1, "nmae": "x"}]})", "column", 1},
      {"level_cf.json", R"({"root": [{"id": 1}, {"id": 2, "boss": 3, "id": 4}]})", "repeated-member", 2},
      {"level_cf.json", R"({"root": [{"id": 1}], "root": []})", "repeated-member", 0},
      {"level_enemy_cf.json", R"({"root": [{"enemy_id": 1}, {"enemy_id": "2"}]})", "type", 2},
      {"level_enemy_cf.json", R"({"root": [{"reward_cnt": 1.5}]})", "type", 1},
      {"currency_cf.json", R"({"root": [{"item_id": 1}, {"item_id": 2}, {"item_id": 1}]})", "unique", 3},
      {"canshu_cf.json", R"({"root": [{"key": "advert_id", "value": "1"}]})", "parameters", 0},
      {"hp_ratio_cf.json", nullptr, "table-missing", 0},
      {"levle_cf.json", R"({"root": []})", "unknown-table", 0},
  };
  for (const Case& c : cases) {
    // A std::string must not be built from a null pointer, so the left-out table gets a label of
    // its own.
    SCOPED_TRACE(std::string(c.file) + " " + (c.text ? c.text : "(absent)"));
    // A fresh copy for each case keeps one case's damage out of the next.
    auto tables = FixtureTables("config/complete");
    // Assigning through the index also adds a name the fixture lacks, which is how levle_cf.json
    // becomes an unknown table.
    if (c.text) tables[c.file] = c.text;
    else tables.erase(c.file);
    auto failures = ContentCheck(tables).Run(KnownRules());
    EXPECT_TRUE(Has(failures, c.file, c.row, c.rule)) << Shown(failures);
  }
}

// Text that cannot be had as JSON within the limits names its table, and the check goes on
// with the other tables.
TEST(ContentCheck, JsonThatCannotBeReadNamesItsTableAndTheOthersAreStillChecked) {
  struct Case {
    // Names the case in the trace, since the text itself can run to 120000 characters.
    const char* what;
    std::string text;
    const char* reason;
  };
  // The brackets balance, 60000 opened and 60000 closed, so depth alone is the fault. 1e400 is
  // well-formed JSON but exceeds the largest double, about 1.8e308.
  const std::vector<Case> cases = {
      {"nested 60000 deep", std::string(60000, '[') + std::string(60000, ']'), "nested deeper than 64 levels"},
      {"a row value nested 60000 deep", R"({"root":[{"id":)" + std::string(60000, '[') + std::string(60000, ']') + "}]}",
       "nested deeper than 64 levels"},
      {"a number beyond double range", R"({"root":[{"id":1e400}]})", "number overflow"},
      {"a number beyond double range, negative", R"({"root":[{"id":-1e400}]})", "number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tables = FixtureTables("config/complete");
    tables["level_cf.json"] = c.text;
    // A second fault in another table: the repeated item_id has to be found at row 2 although
    // level_cf.json cannot be read.
    tables["currency_cf.json"] = R"({"root": [{"item_id": 1}, {"item_id": 1}]})";
    // Declared outside the macro, whose statement runs in a block of its own; a variable declared
    // in there would be gone afterwards.
    std::vector<ContentFailure> failures;
    ASSERT_NO_THROW(failures = ContentCheck(tables).Run(KnownRules()));
    ASSERT_TRUE(Has(failures, "level_cf.json", 0, "json")) << Shown(failures);
    // The assertion above guarantees at least one match, so this loop cannot pass by finding
    // nothing to compare.
    for (auto& f : failures) {
      if (f.file == "level_cf.json") {
        EXPECT_NE(f.message.find(c.reason), std::string::npos) << f.message;
      }
    }
    EXPECT_TRUE(Has(failures, "currency_cf.json", 2, "unique")) << Shown(failures);
  }
}

// The merge step of the content tool names the table it cannot read.
TEST(ContentMerge, JsonThatCannotBeReadNamesItsFile) {
  for (const std::string& text : {std::string(60000, '{'), std::string(R"({"root":[{"id":1e400}]})"), std::string("")}) {
    // The readable table beside the bad one makes the name in the message count: it has to pick
    // the right file of two.
    std::map<std::string, std::string> files = {{"currency_cf.json", R"({"root":[]})"}, {"level_cf.json", text}};
    try {
      CompactTables(files);
      // Reached only when nothing was thrown. The text is cut to 20 characters to keep the report
      // readable.
      ADD_FAILURE() << "merged " << text.substr(0, 20);
    } catch (const TableFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("The table file level_cf.json is not valid JSON"), std::string::npos) << e.what();
    }
  }
  // Readable text comes back under the same file name with the spaces between its tokens removed.
  EXPECT_EQ(CompactTables({{"level_cf.json", "{ \"root\" : [ ] }"}}).at("level_cf.json"), R"({"root":[]})");
}

TEST(ContentCheck, AnUnreadableParameterIsReportedAtItsRow) {
  auto tables = FixtureTables("config/complete");
  std::string& canshu = tables["canshu_cf.json"];
  // Puts two rows in front of the fixture's own by cutting just after the first '['. This needs
  // that bracket to open the root array and at least one row to follow, or the comma would be left
  // dangling.
  canshu = R"({"root": [{"key": "critical_harm_num", "value": "1,5"}, {"key": "critical_harm_num", "value": "1.5"}, )" +
           canshu.substr(canshu.find('[') + 1);
  // Only this rule runs, because UniqueColumn on "key" would report the repeated key as well.
  auto failures = ContentCheck(tables).Run({ParametersPresent()});
  // The first row of a key is the one the game reads.
  EXPECT_TRUE(Has(failures, "canshu_cf.json", 1, "parameters")) << Shown(failures);
  EXPECT_EQ(failures.size(), 1u) << Shown(failures);
}

// The ids 1, 3, 2 break at rows 2 and 3, where 2 and 3 are expected. The limits 60, 50, 70 break
// at row 2 only, as 70 is compared with 50. Grouped by equip_type, 5 then 10 rises while 3 then 3
// does not, so equal limits fail at row 4.
TEST(ContentCheck, TheRuleBuildersReportTheRowThatBreaksThem) {
  auto tables = FixtureTables("config/complete");
  tables["level_cf.json"] = R"({"root": [{"id": 1}, {"id": 3}, {"id": 2}]})";
  tables["hp_ratio_cf.json"] = R"({"root": [{"id": 1}, {"id": 2}]})";
  tables["pass_lv_time_pingjia_cf.json"] =
      R"({"root": [{"time_up_limit": 60}, {"time_up_limit": 50}, {"time_up_limit": 70}]})";
  tables["equip_xing_additive_cf.json"] = R"({"root": [
    {"equip_type": 1, "xing_up_limit": 5}, {"equip_type": 2, "xing_up_limit": 3},
    {"equip_type": 1, "xing_up_limit": 10}, {"equip_type": 2, "xing_up_limit": 3}]})";
  tables["equipment_cf.json"] = R"({"root": [{"item_id": 101}, {"item_id": 0}, {"item_id": 999}]})";
  const std::vector<ContentRule> rules = {
      ContiguousIds("level", "id"),
      RowCount("hp_ratio", 7),
      BandsAscending("pass_lv_time_pingjia", "time_up_limit"),
      BandsAscending("equip_xing_additive", "xing_up_limit", "equip_type"),
      References("equipment", "item_id", "currency", "item_id"),
  };
  auto failures = ContentCheck(tables).Run(rules);
  EXPECT_TRUE(Has(failures, "level_cf.json", 2, "contiguous-ids")) << Shown(failures);
  EXPECT_TRUE(Has(failures, "level_cf.json", 3, "contiguous-ids")) << Shown(failures);
  EXPECT_TRUE(Has(failures, "hp_ratio_cf.json", 0, "row-count")) << Shown(failures);
  EXPECT_TRUE(Has(failures, "pass_lv_time_pingjia_cf.json", 2, "bands-ascending")) << Shown(failures);
  EXPECT_TRUE(Has(failures, "equip_xing_additive_cf.json", 4, "bands-ascending")) << Shown(failures);
  EXPECT_TRUE(Has(failures, "equipment_cf.json", 3, "reference")) << Shown(failures);
  // Row 1 of the equipment names a fixture item, row 2 names none (0), rows 1 and 3 of the
  // bands rise; none of them is reported.
  EXPECT_EQ(failures.size(), 6u) << Shown(failures);
}

// Row 0 drops the "row N:" part from the text.
TEST(ContentCheck, AFailureNamesFileRowAndRule) {
  ContentFailure f{"level_cf.json", 3, "contiguous-ids", "id is 4, expected 3"};
  EXPECT_EQ(f.ToString(), "level_cf.json: row 3: [contiguous-ids] id is 4, expected 3");
  ContentFailure whole{"hp_ratio_cf.json", 0, "row-count", "6 rows, expected 7"};
  EXPECT_EQ(whole.ToString(), "hp_ratio_cf.json: [row-count] 6 rows, expected 7");
}
