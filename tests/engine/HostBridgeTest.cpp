// The desktop host bridge: the Android id it makes for this application on this machine, and
// the calls that only a phone answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Settings.h"
#include "support/FakeHostBridge.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;
using testing_support::Put;
using testing_support::TempDir;

TEST(HostBridge, TheRunsBridgeIsTheDesktopsAndAFakeReplacesItForAsLongAsItLives) {
  Harness h;
  EXPECT_FALSE(engine::HostBridge::Current().IsAndroid());
  {
    testing_support::FakeHostBridge fake;
    EXPECT_TRUE(engine::HostBridge::Current().IsAndroid());
    EXPECT_EQ(*engine::HostBridge::Current().GetAndroidId().value, "9774d56d682e549c");
    fake.failing = {"GetAndroidId"};
    engine::HostResult<std::string> failed = engine::HostBridge::Current().GetAndroidId();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, fake.failure);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"GetAndroidId", "GetAndroidId"}));
  }
  EXPECT_FALSE(engine::HostBridge::Current().IsAndroid());
}

TEST(HostBridge, DesktopAndroidIdIsKeyedByThePackageAndNeverTheMachineIdItself) {
  Harness h;
  TempDir dir;
  const std::string machineId = "0123456789abcdef0123456789abcdef";
  Put(dir.path() / "machine-id", machineId + "\n");
  engine::Settings::Current().MergeJson({{"app", {{"packageName", "com.example.wuxia"}}}});
  engine::DesktopHostBridge bridge(dir.path() / "machine-id");
  // HMAC-SHA256(key "com.example.wuxia", "0123...cdef"), its first 8 bytes.
  EXPECT_EQ(*bridge.GetAndroidId().value, "e79a354f79c055ae");

  // Another application on the same machine gets another id.
  engine::Settings::Current().MergeJson({{"app", {{"packageName", "com.example.other"}}}});
  const std::string other = *bridge.GetAndroidId().value;
  EXPECT_NE(other, "e79a354f79c055ae");
  EXPECT_EQ(other.size(), 16u);
  EXPECT_EQ(other.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(other.find(machineId.substr(0, 8)), std::string::npos);

  // The setting wins; without a machine id (missing, blank) the id is empty, not a failure.
  engine::Settings::Current().MergeJson({{"device", {{"androidId", "abcdef0123456789"}}}});
  EXPECT_EQ(*bridge.GetAndroidId().value, "abcdef0123456789");
  engine::Settings::Current().MergeJson({{"device", {{"androidId", ""}}}});
  for (const char* content : {"", " \n"}) {
    Put(dir.path() / "machine-id", content);
    engine::HostResult<std::string> id = bridge.GetAndroidId();
    ASSERT_TRUE(id) << id.error;
    EXPECT_EQ(*id.value, "");
  }
  engine::DesktopHostBridge none(dir.path() / "missing");
  EXPECT_EQ(*none.GetAndroidId().value, "");
}

TEST(HostBridge, DesktopAnswersThePhoneOnlyCallsWithFailuresAndLogsTheEventClass) {
  Harness h;
  engine::LogCapture log;
  engine::DesktopHostBridge bridge;
  EXPECT_FALSE(bridge.GetOAID());
  EXPECT_FALSE(bridge.GetApiLevel());
  EXPECT_FALSE(bridge.CanRequestPackageInstalls());
  EXPECT_FALSE(bridge.OpenInstallPermissionSettings());
  EXPECT_FALSE(bridge.InstallPackage("/tmp/app_update.apk"));
  // Only web addresses go to the desktop's opener.
  EXPECT_FALSE(bridge.OpenLink("file:///etc/passwd"));
  EXPECT_FALSE(bridge.OpenLink("/usr/bin/xterm"));
  EXPECT_TRUE(bridge.CallEventClass("OnApplicationPause"));
  EXPECT_TRUE(log.Contains("EventPoint.OnApplicationPause"));
}

TEST(HttpEscape, EscapesAllButLettersDigitsAndFourMarksAsADataString) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"a b&c", "a%20b%26c"},
               {"AZaz09-._~", "AZaz09-._~"},
               {"a+b=c/d?e#f", "a%2Bb%3Dc%2Fd%3Fe%23f"},
               {"*'()!", "%2A%27%28%29%21"},
               {"\xe6\xad\xa6", "%E6%AD%A6"},
               {"", ""},
               {"x\n", "x%0A"}};
  for (const Case& c : cases) EXPECT_EQ(engine::HttpClient::EscapeDataString(c.in), c.out) << c.in;
}

}  // namespace
