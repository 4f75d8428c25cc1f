// The tables layer's registration installs the registry's answers into the core, and the
// reset between tests installs them again after putting the defaults back.
#include <gtest/gtest.h>

#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "core/CoreHooks.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/Harness.h"

namespace {

TEST(ConfigLayer, ItsAnswersSurviveTheReset) {
  testing_support::Harness h;  // the shipped assets and the merged asset the build made
  CoreHooks::LoadConfigTables.Install([](const std::function<void()>&) {});
  engine::Layers::Reinstall();
  bool finished = false;
  CoreHooks::LoadConfigTables([&] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_GT(HelperMgr::Get<LevelHelper>().GetLen(), 0);
  EXPECT_NE(engine::TypeRegistry::Find("LangConfigSetStr"), nullptr);
  EXPECT_TRUE(engine::Layers::Has("config"));
}

}  // namespace
