/*
 * Checks the shared helpers that find rows in a loaded table: by id or position, through an index
 * built beforehand, or by scanning upper bounds. The tests work on one small table whose keys and
 * groups repeat, because the helpers differ mainly in which of several equal rows they keep.
 * Indexes hold row positions and not the rows themselves, so a lookup needs the same rows the
 * index was built from. The strict lookups throw MissingRowError for an absent row, and the Find
 * variants give a null pointer. The last test fixes the precision of the scaling functions.
 */
#include <gtest/gtest.h>

#include "config/TableLookup.h"

namespace {
struct Band {
  int id = 0;
  int group = 0;
  std::string key;
  std::string value;
  int upper = 0;
};

const char* kTable = "Config/bands_cf.json";

// Key "a" stands at positions 0 and 2, the groups alternate between 1 and 2, and the upper bounds
// rise. The band scan tests rely on that rise, and row 4 has an empty value so that an empty text
// can be told from an absent key.
std::vector<Band> Rows() {
  return {
      {1, 1, "a", "first a", 60},
      {2, 2, "b", "first b", 120},
      {3, 1, "a", "second a", 300},
      {4, 2, "c", "", 400},
  };
}

// Returns the text as a string of its own, since the exception is gone once the handler ends. An
// error of another type is not caught here and fails the test.
template <typename F>
std::string MissingRowMessage(F&& f) {
  try {
    f();
  } catch (const MissingRowError& e) {
    return e.what();
  }
  return "no error";
}
}  // namespace

TEST(TableLookup, RowsByOneBasedIdAndZeroBasedIndex) {
  auto rows = Rows();
  EXPECT_EQ(RowById(rows, 1, kTable).id, 1);
  EXPECT_EQ(RowById(rows, 4, kTable).id, 4);
  EXPECT_EQ(RowByIndex(rows, 0, kTable).id, 1);
  EXPECT_EQ(RowByIndex(rows, 3, kTable).id, 4);
  // With four rows the ids run from 1 to 4 and the indexes from 0 to 3, so 0 is a bad id but a
  // good index, and 4 the reverse.
  for (int64_t id : {0, -1, 5}) EXPECT_THROW(RowById(rows, id, kTable), MissingRowError) << id;
  for (int64_t index : {-1, 4}) EXPECT_THROW(RowByIndex(rows, index, kTable), MissingRowError) << index;
  std::string message = MissingRowMessage([&] { RowById(rows, 5, kTable); });
  EXPECT_NE(message.find(kTable), std::string::npos) << message;
  EXPECT_NE(message.find("id 5"), std::string::npos) << message;
}

TEST(TableLookup, AKeyedIndexKeepsTheLastRowOfAKey) {
  auto rows = Rows();
  std::unordered_map<std::string, int> index;
  BuildKeyedIndex(index, rows, &Band::key);
  // "a" is at positions 0 and 2, and the later row replaces the earlier one in the index.
  EXPECT_EQ(KeyedPosition(index, std::string("a"), kTable), 2);
  EXPECT_EQ(RowByKey(rows, index, std::string("b"), kTable).value, "first b");
  EXPECT_EQ(FindRowByKey(rows, index, std::string("a"))->value, "second a");
  EXPECT_EQ(FindRowByKey(rows, index, std::string("z")), nullptr);
  std::string message = MissingRowMessage([&] { KeyedPosition(index, std::string("z"), kTable); });
  EXPECT_NE(message.find("\"z\""), std::string::npos) << message;

  std::unordered_map<int, int> byGroup;
  // The key may come from a callable as well as from a member pointer. Group 1 ends at position 2
  // and group 2 at position 3.
  BuildKeyedIndex(byGroup, rows, [](const Band& b) { return b.group; });
  EXPECT_EQ(byGroup.at(1), 2);
  EXPECT_EQ(byGroup.at(2), 3);
}

// A repeated key is settled the other way round from the keyed index: the text of the first row
// stays. Four rows with keys a, b, a, c leave three entries, and the empty text of "c" counts as
// an entry.
TEST(TableLookup, ATextMapKeepsTheFirstRowOfAKey) {
  auto rows = Rows();
  std::unordered_map<std::string, std::string> map;
  BuildTextMap(map, rows, &Band::key, &Band::value);
  EXPECT_EQ(map.at("a"), "first a");
  EXPECT_EQ(map.at("c"), "");
  EXPECT_EQ(map.size(), 3u);
}

TEST(TableLookup, AGroupedIndexKeepsEveryRowInFileOrder) {
  auto rows = Rows();
  std::unordered_map<int, std::vector<int>> groups;
  BuildGroupedIndex(groups, rows, &Band::group);
  // The group lists positions counted from 0, so rows 1 and 3 of the table appear as 0 and 2.
  EXPECT_EQ(GroupOf(groups, 1, kTable), (std::vector<int>{0, 2}));
  EXPECT_EQ(GroupOf(groups, 2, kTable), (std::vector<int>{1, 3}));
  EXPECT_EQ(FindGroup(groups, 3), nullptr);
  EXPECT_THROW(GroupOf(groups, 3, kTable), MissingRowError);

  std::unordered_map<int, std::vector<std::string>> values;
  BuildGroupedValues(values, rows, &Band::group, &Band::value);
  EXPECT_EQ(values.at(1), (std::vector<std::string>{"first a", "second a"}));
}

TEST(TableLookup, ABandScanTakesTheFirstUpperBoundReachedElseTheLastRow) {
  auto rows = Rows();
  struct Case {
    int value;
    size_t row;
  };
  // A bound belongs to its own band: 60 still falls in row 0 and 61 moves on to row 1. A value
  // above the last bound of 400, such as 1000, stays in the last row.
  for (Case c : {Case{-5, 0}, Case{60, 0}, Case{61, 1}, Case{120, 1}, Case{300, 2}, Case{301, 3}, Case{1000, 3}}) {
    auto found = BandScan(rows, c.value, &Band::upper);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, c.row) << c.value;
  }
  EXPECT_FALSE(BandScan(std::vector<Band>{}, 1, &Band::upper).has_value());

  // Over a group: rows 1 (120) and 3 (400) of group 2.
  std::vector<int> group = {1, 3};
  // The answer is a position in the whole table and not in the group: 100 is within 120 and gives
  // 1, while 121 passes on to position 3.
  EXPECT_EQ(*BandScan(rows, group, 100, &Band::upper), 1u);
  EXPECT_EQ(*BandScan(rows, group, 121, &Band::upper), 3u);
  EXPECT_EQ(*BandScan(rows, group, 5000, &Band::upper), 3u);
  EXPECT_FALSE(BandScan(rows, std::vector<int>{}, 1, &Band::upper).has_value());
  // A 64-bit value beyond every 32-bit bound takes the last band.
  EXPECT_EQ(*BandScan(rows, int64_t{5000000000}, &Band::upper), 3u);
}

TEST(TableLookup, ScalesAreSinglePrecisionExceptThePromotionRatio) {
  EXPECT_EQ(ScaleRatio(2500), 0.25f);
  EXPECT_EQ(ScaleTenth(15), 1.5f);
  // 1235 x 0.01 in single precision lies just below 12.35.
  EXPECT_LT(static_cast<double>(ScalePercent(1235)), 12.35);
  // Compared exactly and not within a tolerance, so the function must multiply by 0.01f in single
  // precision; working in double precision would not give this value.
  EXPECT_EQ(ScalePercent(1235), 1235.0f * 0.01f);
  // 123456789 does not fit a float, which rounds it to 123456792. The ratio is therefore worked
  // out in double precision, and the next check shows that the float result differs.
  EXPECT_EQ(ScalePromoteRatio(123456789), 123456789 * 1e-8);
  EXPECT_NE(ScalePromoteRatio(123456789), static_cast<double>(123456789.0f * 1e-8f));
}
