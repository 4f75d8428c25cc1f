#include "support/ProcessState.h"

#include <iostream>

#include "engine/host/Runtime.h"
#include "engine/reflect/Layers.h"
#include "engine/scene/World.h"

namespace testing_support {

void ProcessStateReset::OnTestEnd(const ::testing::TestInfo& test) {
  // A run that outlives its test would hand the next one its world.
  if (engine::Runtime::Exists() || engine::World::Exists())
    std::cerr << "[reset] " << test.test_suite_name() << "." << test.name() << " left a run active\n";
  engine::Layers::Reinstall();
}

int RunTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return RUN_ALL_TESTS();
}

}  // namespace testing_support
