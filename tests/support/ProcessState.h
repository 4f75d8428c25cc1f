#pragma once
// Between two tests every linked layer goes back to the state a fresh test program has:
// hooks at their defaults and installed again by the layers' registration, singletons gone,
// registries as registered. So tests pass in any order and repeated (--gtest_shuffle,
// --gtest_repeat). The test programs' main (TestMain.cpp) installs it.
#include <gtest/gtest.h>

namespace testing_support {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override;
};

// Installs the reset and runs the tests (the program's layers are registered by then).
int RunTests(int argc, char** argv);

}  // namespace testing_support
