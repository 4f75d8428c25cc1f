#pragma once
// Runs of the game's channel layer on one data folder, through the facade, with the platform
// scene object, a phone-like host bridge and the stand-in back ends in process. Each run is a
// fresh context on the same folder: a restart of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StandInBackEnd.h"
#include "channel/ChannelLayer.h"
#include "channel/Chuanshanjia.h"
#include "channel/DeviceIdentity.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/FakeHostBridge.h"
#include "support/Harness.h"

class IdentityWorld : public ::testing::Test {
 protected:
  // 2025-01-01 00:00:00 UTC on the device clock.
  static constexpr int64_t kDeviceMillis = 1735689600000;

  IdentityWorld() {
    EXPECT_TRUE(server.Start(0, nullptr));
    StartRun();
  }
  ~IdentityWorld() override {
    EndRun();
    PlatformMgr::SetPlatformFactory(nullptr);
    engine::Device::ClearTestClock();
  }

  // A new run on the folder: preferences read again, the facade and its layer made anew.
  void StartRun(const std::string& family = "ostrel") {
    EndRun();
    h = std::make_unique<testing_support::Harness>(testing_support::HarnessOptions{.dataDir = data.path()});
    host = std::make_unique<testing_support::FakeHostBridge>();
    log = std::make_unique<engine::LogCapture>();
    engine::Device::SetTestClock({engine::Device::TestClock::Fixed, kDeviceMillis});
    engine::Settings::Current().MergeJson({{"web", {{"gameApiBase", server.BaseUrl()}, {"miniGameBase", server.BaseUrl()}}},
                                           {"channel", {{"family", family}}}});
    PlatformMgr::SetPlatformFactory(nullptr);
    RegisterChannelLayer();
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
  }
  void EndRun() {
    if (!h) return;
    Settle();
    PlatformMgr::ResetInstance();
    corvane::PersistentUUID::uuidCache.clear();
    engine::Time::SetTimeScale(1);
    log.reset();
    host.reset();
    h.reset();
  }

  corvane::Chuanshanjia& layer() { return dynamic_cast<corvane::Chuanshanjia&>(*PlatformMgr::Instance()._CurSDKBass); }
  engine::Prefs& prefs() { return engine::Prefs::Current(); }
  // Moves the device clock by whole seconds.
  void AdvanceClock(int64_t seconds) {
    now_ += seconds * 1000;
    engine::Device::SetTestClock({engine::Device::TestClock::Fixed, now_});
  }
  // Frames until every answer has run.
  bool Settle() {
    return h->StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; }, 5) && (h->Step(), true);
  }
  // The event forms the stand-in received, in order of arrival.
  std::vector<backend::RecordedRequest> Events(const std::string& eventId = "") const {
    std::vector<backend::RecordedRequest> out;
    for (const auto& r : server.Requests()) {
      if (r.path != "/api/v1/dygame/event") continue;
      for (const auto& [k, v] : r.FormPairs())
        if (k == "event_id" && (eventId.empty() || v == eventId)) out.push_back(r);
    }
    return out;
  }
  static std::string Field(const backend::RecordedRequest& r, const std::string& name) {
    for (const auto& [k, v] : r.FormPairs())
      if (k == name) return v;
    return "<none>";
  }
  // Both identifiers stored, as after consent on a phone.
  void StoreIdentifiers() {
    prefs().SetString("Android_id", *host->androidId);
    prefs().SetString("OAID", *host->oaid);
  }

  backend::StandInBackEnd server{backend::Config{}};
  testing_support::TempDir data;
  std::unique_ptr<testing_support::Harness> h;
  std::unique_ptr<testing_support::FakeHostBridge> host;
  std::unique_ptr<engine::LogCapture> log;

 private:
  int64_t now_ = kDeviceMillis;
};
