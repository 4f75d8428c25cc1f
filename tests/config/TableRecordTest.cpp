/*
 * Checks how the text of a table becomes typed rows. Each test hands JSON to a reader's Init and
 * looks at config.root, or at the schema the reader publishes. Members are matched by name, absent
 * ones keep their zero value, and numbers must fit the type of their column. A value of the wrong
 * type throws TableFormatError and leaves the reader with the rows it had before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "config/CriticalHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"

TEST(TableRecord, MembersMapByExactNameAndUnknownOnesAreIgnored) {
  LevelEnemyHelper h;
  // "Hp" and "hp " differ from "hp" by case and by a space, so neither may overwrite the 900. The
  // nested "extra" shows that an unknown member may hold any shape of value.
  h.Init(R"({"root":[
    {"enemy_id": 7, "type": 2, "name": "boss_7", "hp": 900, "Hp": 1, "hp ": 2, "extra": {"deep": [1, 2]}},
    {"id": 2, "enemy_id": 8}
  ]})");
  ASSERT_EQ(h.config.root.size(), 2u);
  const LevelEnemyConfig& a = h.config.root[0];
  EXPECT_EQ(a.enemy_id, 7);
  EXPECT_EQ(a.type, EEnemyType::Boss);
  EXPECT_EQ(a.name, "boss_7");
  EXPECT_EQ(a.hp, 900);
  EXPECT_EQ(a.id, 0);  // missing member
  const LevelEnemyConfig& b = h.config.root[1];
  EXPECT_EQ(b.id, 2);
  EXPECT_EQ(b.hp, 0);
  EXPECT_EQ(b.reward_cnt, 0);
  EXPECT_EQ(b.name, "");
  EXPECT_EQ(b.type, EEnemyType::None);
}

TEST(TableRecord, AMissingMemberKeepsZeroFalseOrEmpty) {
  CurrencyHelper h;
  // An empty object still counts as a row, and its fields show the defaults, enums included.
  h.Init(R"({"root":[{}]})");
  ASSERT_EQ(h.config.root.size(), 1u);
  const CurrencyConfigItem& r = h.config.root[0];
  EXPECT_EQ(r.item_id, 0);
  EXPECT_EQ(r.price, 0);
  EXPECT_FALSE(r.is_unique);
  EXPECT_FALSE(r.can_sell);
  EXPECT_EQ(r.name, "");
  EXPECT_EQ(r.from_tips, "");
  EXPECT_EQ(r.quality, EQuality::None);
  EXPECT_EQ(r.can_use, EItemUseType::NotUse);
}

TEST(TableRecord, SixtyFourBitIntegersReadExactly) {
  LevelEnemyHelper h;
  // The two outer values are the limits of a signed 64-bit integer. The first one would come out
  // changed if the reader passed integers through a double.
  h.Init(R"({"root":[
    {"reward_cnt": 9007199254740993},
    {"reward_cnt": 9223372036854775807},
    {"reward_cnt": -9223372036854775808}
  ]})");
  ASSERT_EQ(h.config.root.size(), 3u);
  EXPECT_EQ(h.config.root[0].reward_cnt, int64_t{9007199254740993});  // 2^53 + 1: no double holds it
  EXPECT_EQ(h.config.root[1].reward_cnt, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(h.config.root[2].reward_cnt, std::numeric_limits<int64_t>::min());
}

TEST(TableRecord, RealColumnsReadInTheirOwnPrecision) {
  CriticalHelper h;
  // Whole numbers are accepted in real columns too. In the second row the same text 0.1 must give
  // the nearest float in one column and the nearest double in the other, so a double column read
  // through a float would fail.
  h.Init(R"({"root":[{"id": 1, "critical_ratio": 1234, "promote_ratio": 123456789}, {"critical_ratio": 0.1, "promote_ratio": 0.1}]})");
  ASSERT_EQ(h.config.root.size(), 2u);
  EXPECT_EQ(h.config.root[0].critical_ratio, 1234.0f);
  EXPECT_EQ(h.config.root[0].promote_ratio, 123456789.0);
  EXPECT_EQ(h.config.root[1].critical_ratio, 0.1f);
  EXPECT_EQ(h.config.root[1].promote_ratio, 0.1);
}

TEST(TableRecord, TheEmptyTableTextHoldsNoRows) {
  CurrencyHelper h;
  // The manager's text for an empty table must itself pass Init, with zero rows as the result and
  // no error.
  h.Init(HelperMgr::kEmptyTable);
  EXPECT_EQ(h.RowCount(), 0u);
  EXPECT_EQ(std::string(HelperMgr::kEmptyTable), "{ \"root\":[] }");
}

TEST(TableRecord, AValueOfTheWrongTypeIsAnErrorNamingTableRowAndMember) {
  struct Case {
    const char* row;
    const char* member;
  };
  // The numbers sit just outside the range of their column: 2147483648 is one above the largest
  // 32-bit integer and 9223372036854775808 one above the largest 64-bit one. 1e3 is refused
  // although its value is whole, because JSON reads an exponent as a real number. A null is an
  // error, unlike an absent member.
  const std::vector<Case> cases = {
      {R"({"hp": "10"})", "hp"},
      {R"({"hp": 1.5})", "hp"},
      {R"({"hp": 2147483648})", "hp"},
      {R"({"hp": -2147483649})", "hp"},
      {R"({"hp": null})", "hp"},
      {R"({"type": "Boss"})", "type"},
      {R"({"name": 3})", "name"},
      {R"({"reward_cnt": 9223372036854775808})", "reward_cnt"},
      {R"({"reward_cnt": 1e3})", "reward_cnt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    LevelEnemyHelper h;
    // Loads a good table first, so that the checks after the failed Init have something to find.
    h.Init(R"({"root":[{"enemy_id": 1}]})");
    try {
      // The bad row comes second, after a good one. The message must say row 2, which shows that
      // rows are counted from 1 and that the good row did not hide the error.
      h.Init(std::string(R"({"root":[{"enemy_id": 1}, )") + c.row + "]}");
      // Without this a reader that accepts the bad value would skip the handler and its checks of
      // the message.
      ADD_FAILURE() << "no error";
    } catch (const TableFormatError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("\"Config/level_enemy_cf.json\""), std::string::npos) << what;
      EXPECT_NE(what.find("row 2"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("\"") + c.member + "\""), std::string::npos) << what;
    }
    // The reader keeps what it held before the bad text.
    ASSERT_EQ(h.config.root.size(), 1u);
    EXPECT_EQ(h.config.root[0].enemy_id, 1);
  }
}

TEST(TableRecord, TheSchemaListsTheColumnsInOrderWithTheirKinds) {
  CriticalHelper h;
  const TableSchema* s = h.Schema();
  ASSERT_NE(s, nullptr);
  // The column order is part of what is checked, so moving a field in the record changes this
  // test.
  ASSERT_EQ(s->columns.size(), 3u);
  EXPECT_EQ(s->columns[0].name, "id");
  EXPECT_EQ(s->columns[0].kind, ColumnKind::Int32);
  EXPECT_EQ(s->columns[1].name, "critical_ratio");
  EXPECT_EQ(s->columns[1].kind, ColumnKind::Float);
  EXPECT_EQ(s->columns[2].name, "promote_ratio");
  EXPECT_EQ(s->columns[2].kind, ColumnKind::Double);

  // The reader is a temporary that is gone after this line, so the schema has to outlive the
  // reader that hands it out.
  const TableSchema* e = LevelEnemyHelper().Schema();
  ASSERT_NE(e->Find("reward_cnt"), nullptr);
  EXPECT_EQ(e->Find("reward_cnt")->kind, ColumnKind::Int64);
  EXPECT_EQ(e->Find("type")->kind, ColumnKind::Enum);
  EXPECT_EQ(e->Find("name")->kind, ColumnKind::Text);
  // Names are matched with their case here as well, and an unknown column gives a null pointer.
  EXPECT_EQ(e->Find("Name"), nullptr);
}
