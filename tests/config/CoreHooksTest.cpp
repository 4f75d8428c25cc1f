#include <gtest/gtest.h>

#include "core/CoreHooks.h"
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

}  // namespace
