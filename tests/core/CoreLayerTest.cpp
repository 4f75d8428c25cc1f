// The core's registration: its classes, the hooks it installs into the engine, and a second
// call that changes nothing.
#include <gtest/gtest.h>

#include "core/CoreHooks.h"
#include "core/CoreLayer.h"
#include "core/EntityPoolMgr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/Harness.h"

namespace {

// Nothing is registered in the test body: both layers are expected to be there already, the engine
// before the core. A pool manager then has to exist before anything is parked.
TEST(CoreLayer, RegistersItsClassesAndInstallsThePoolAsTheParkHook) {
  EXPECT_EQ(engine::Layers::All().size(), 2u);
  EXPECT_EQ(engine::Layers::All()[0].name, std::string("engine"));
  EXPECT_EQ(engine::Layers::All()[1].name, std::string("core"));
  for (const char* cls : {"Enter", "PlatformAddin", "UIOpenPanelMgr", "EntityPoolMgr"})
    EXPECT_NE(engine::TypeRegistry::Find(cls), nullptr) << cls;
  testing_support::Harness h;
  auto* mgr = engine::GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
  h.Step();
  engine::GameObject* fx = engine::GameObject::Create("Spark");
  engine::ParticleSystem::Park(fx, "sparks");
  EXPECT_EQ(fx->parent(), mgr->gameObject());
  // Taking the key out gives back the very object that was parked, not a copy.
  EXPECT_EQ(mgr->Get("sparks", nullptr), fx);
}

TEST(CoreLayer, RegisteringTwiceChangesNothing) {
  // Counted before the extra call, when the core's classes are already registered.
  const size_t types = engine::TypeRegistry::All().size();
  engine::LogCapture log;
  RegisterCoreLayer();
  EXPECT_EQ(engine::Layers::All().size(), 2u);
  EXPECT_EQ(engine::TypeRegistry::All().size(), types);
  for (auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The hooks are static, so a replacement would last into later tests. Reinstalling brings back the
// defaults: a text lookup returns its key and IsMuisc answers true.
TEST(CoreLayer, TheResetBetweenTestsPutsTheDefaultsBack) {
  CoreHooks::GetLang1.Install([](const std::string&) { return std::string("changed"); });
  CoreHooks::IsMuisc.Install([] { return false; });
  engine::Layers::Reinstall();
  EXPECT_EQ(CoreHooks::GetLang1("key"), "key");
  EXPECT_TRUE(CoreHooks::IsMuisc());
}

}  // namespace
