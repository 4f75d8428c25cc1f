// Explicit registration: each layer registers its classes, loaders and hooks from one
// function; nothing happens by itself, a second call is harmless, and the reset between
// tests puts every hook back and installs the layers' own again.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/EngineLayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Hook.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(Hook, TheDefaultAnswersUntilSomethingIsInstalled) {
  Hook<int(int)> twice{[](int x) { return 2 * x; }};
  EXPECT_EQ(twice(3), 6);
  twice.Install([](int x) { return x + 1; });
  EXPECT_EQ(twice(3), 4);
  twice.Reset();
  EXPECT_EQ(twice(3), 6);
  // An empty function never leaves the hook without an answer.
  twice.Install([](int x) { return -x; });
  twice.Install(nullptr);
  EXPECT_EQ(twice(3), 6);
}

TEST(Hook, ItNeedsADefault) { EXPECT_THROW(Hook<void()>{nullptr}, std::logic_error); }

TEST(Layers, OnlyTheLinkedLayersAreRegistered) {
  // This program links the engine alone: its classes are there, the game's are not.
  EXPECT_TRUE(Layers::Has("engine"));
  EXPECT_FALSE(Layers::Has("core"));
  EXPECT_NE(TypeRegistry::Find("Button"), nullptr);
  EXPECT_NE(TypeRegistry::Find("Canvas"), nullptr);
  EXPECT_EQ(TypeRegistry::Find("Enter"), nullptr);
}

TEST(Layers, RegisteringTwiceIsHarmless) {
  const size_t layers = Layers::All().size();
  const size_t types = TypeRegistry::All().size();
  const TypeInfo* button = TypeRegistry::Find("Button");
  LogCapture log;
  RegisterEngineTypes();
  RegisterEngineTypes();
  EXPECT_EQ(Layers::All().size(), layers);
  EXPECT_EQ(TypeRegistry::All().size(), types);
  EXPECT_EQ(TypeRegistry::Find("Button"), button);  // the same description, not a new one
  for (auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(Layers, ReinstallPutsTheHooksBack) {
  testing_support::Harness h;
  int parked = 0;
  ParticleSystem::Park.Install([&](GameObject*, const std::string&) { ++parked; });
  Layers::Reinstall();
  GameObject* fx = GameObject::Create("Effect");
  ParticleSystem::Park(fx, "pool");
  EXPECT_EQ(parked, 0);
  EXPECT_FALSE(fx->activeSelf());  // the engine's own answer: deactivated
}

}  // namespace
