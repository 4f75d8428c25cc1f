/*
 * Boots the shipped content, steps once and expects a Canvas object.
 */
#include <gtest/gtest.h>

#include "support/Harness.h"

TEST(Smoke, BootsTheShippedBootScene) {
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  h.Step();
  EXPECT_NE(engine::GameObject::Find("Canvas"), nullptr);
}
