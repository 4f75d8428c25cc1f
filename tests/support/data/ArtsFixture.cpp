/*
 * Lays the martial-art tables over the base ones and gives tests helpers to start the registry and
 * to write or read silver.
 */
#include "support/data/ArtsFixture.h"

#include <stdexcept>

#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "support/config/ConfigFixture.h"

namespace testing_support {

ArtsFixture::ArtsFixture() {
  auto tables = FixtureTables("data/tables");
  // A file present in both sets is replaced whole, not merged row by row.
  for (auto& [file, text] : FixtureTables("data/arts")) tables[file] = text;
  if (!LoadConfigTables(tables)) throw std::runtime_error("The martial-art fixture tables did not load");
}

WuXue& ArtsFixture::Start() {
  Build().CtorLastCheck();
  return Arts();
}

std::string ArtsFixture::Silver(const std::string& amount) {
  return R"({"data":[{"configId":1,"index":0,"cnt":0,"bigCnt":")" + amount + R"("}],"index":1})";
}

std::string ArtsFixture::SilverHeld() { return PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang).get_str(); }

}  // namespace testing_support
