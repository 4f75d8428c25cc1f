#include <gtest/gtest.h>

#include <string>

#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "support/config/ConfigFixture.h"

namespace {

TEST(CoreHooksFromTables, CurrencyTypeAndTextsComeFromTheTables) {
  auto tables = testing_support::FixtureTables("config/complete");
  tables["currency_cf.json"] = R"({"root":[{"item_id":1,"type":0},{"item_id":40020,"type":2}]})";
  tables["lang1_cf.json"] = R"({"root":[{"key":"time_format","value":"{0}时{1}分"}]})";
  ASSERT_TRUE(testing_support::LoadConfigTables(tables));
  EXPECT_TRUE(GlobalFunc::IsCurrencyType(1));
  EXPECT_FALSE(GlobalFunc::IsCurrencyType(40020));
  EXPECT_ANY_THROW(GlobalFunc::IsCurrencyType(999));  // an id without a row is an error
  EXPECT_EQ(TimeTool::GetFormatTime(3660), "1时01分");
}

// The names in the gain and shortfall toasts are the currency table's, through its text column.
TEST(CoreHooksFromTables, CurrencyNamesComeFromTheTables) {
  auto tables = testing_support::FixtureTables("config/complete");
  tables["currency_cf.json"] = R"({"root":[
    {"item_id":1,"type":0,"quality":1,"name":"silver_name"},
    {"item_id":40020,"type":2,"quality":1,"name":"木盒"},
    {"item_id":40021,"type":2,"quality":4,"name":"玉盒"}]})";
  tables["lang1_cf.json"] = R"({"root":[{"key":"silver_name","value":"银两"}]})";
  ASSERT_TRUE(testing_support::LoadConfigTables(tables));
  EXPECT_EQ(GameHooks::GetCurrencyName(1), "银两");
  EXPECT_EQ(GameHooks::GetCurrencyName(40020), "木盒");
  // White shows as white in the toast; other qualities in their colour.
  EXPECT_EQ(GameHooks::GetCurrencyColorName(40020), "<#ffffff>木盒</color>");
  EXPECT_EQ(GameHooks::GetCurrencyColorName(40021), "<#a854e9>玉盒</color>");
  EXPECT_ANY_THROW(GameHooks::GetCurrencyName(999));
}

}  // namespace
