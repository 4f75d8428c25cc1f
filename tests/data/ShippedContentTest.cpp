// A first start over the game's own tables, loaded as the game loads them.
#include <gtest/gtest.h>

#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "config/SystemHelper.h"
#include "config/XianzhiHelper.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/Xianzhi.h"
#include "support/core/FakePlatform.h"
#include "support/Harness.h"

namespace {

// SetUp loads the tables before it drops the registry, so the first PlayerData::Instance() of the
// test builds its modules over loaded helpers. TearDown goes the other way, registry first and
// tables last. The harness and the fake platform are members, so they outlive both steps.
class ShippedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    HelperMgr::ResetInstance();
    HelperMgr::Instance().ConfigHelper([this] { ++loaded; });
    PlayerData::ResetInstance();
  }
  void TearDown() override {
    PlayerData::ResetInstance();
    DataHooks::Reset();
    ConfigHooks::Reset();
    HelperMgr::ResetInstance();
  }
  testing_support::Harness harness;
  FakePlatformScope platform;
  int loaded = 0;
};

TEST_F(ShippedContent, AFirstStartBuildsReadableDefaultsAndRunsThePostLoadPass) {
  // The load callback must already have run, and run once, when the body starts; a load that was
  // still going would leave loaded at 0.
  ASSERT_EQ(loaded, 1);
  PlayerData& reg = PlayerData::Instance();
  ASSERT_EQ(reg.Modules().size(), 35u);  // the 33 and the advert purchase and share counters
  // at() throws for a module without a document in the save cache, so the loop also checks that
  // the defaults were queued for saving.
  for (const auto& m : reg.Modules())
    EXPECT_EQ(PlatformMgr::Instance()._saveCacheData.at(m->GetId()), m->DocumentText()) << m->Key();
  EXPECT_EQ(PlayerData::GetCurrency().GetAllItems().size(), 17u);
  EXPECT_EQ(PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi)._Data._list.size(),
            static_cast<size_t>(HelperMgr::Get<XianzhiHelper>().GetXianzhiLen()));
  EXPECT_EQ(PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen)._data.data.size(),
            static_cast<size_t>(HelperMgr::Get<SystemHelper>().GetLen()));
  EXPECT_NO_THROW(reg.CtorLastCheck());
  EXPECT_TRUE(reg.IsAllReady());
  EXPECT_FALSE(harness.log().Contains("cannot be read", engine::LogLevel::Error));
}

}  // namespace
