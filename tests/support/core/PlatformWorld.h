/*
 * Test base that starts the platform scene object on a fake platform and logs each hook call by
 * name in calls, for Count to tally.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "support/core/FakePlatform.h"
#include "core/CoreHooks.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

// A world with the platform scene object on a fake platform layer, and hooks that count.
class PlatformWorld : public ::testing::Test {
 protected:
  PlatformWorld() {
    CoreHooks::AddOnlineTime.Install([this] { calls.push_back("online"); });
    CoreHooks::RefreshLastOnlineTime.Install([this] { calls.push_back("lastOnline"); });
    CoreHooks::TimeSToCall.Install([this] { calls.push_back("game"); });
    // Stamps the recorded writes with unscaled world time; without a clock their atTime would be
    // 0.
    platform.fake().clock = [] { return engine::Time::unscaledTime(); };
    addin = engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    h.Step(0.02f);
  }
  // The hooks capture this, so they must go before the object does.
  ~PlatformWorld() override {
    CoreHooks::AddOnlineTime.Reset();
    CoreHooks::RefreshLastOnlineTime.Reset();
    CoreHooks::TimeSToCall.Reset();
  }
  size_t Count(const std::string& what) const { return std::count(calls.begin(), calls.end(), what); }
  PlatformMgr& mgr() { return platform.mgr(); }
  FakePlatform& fake() { return platform.fake(); }

  // Declared before the harness, so it is constructed first and destroyed after it.
  FakePlatformScope platform;
  testing_support::Harness h;
  PlatformAddin* addin = nullptr;
  std::vector<std::string> calls;
};

