// The desktop host bridge: the Android id it makes for this application on this machine, and
// the calls that only a phone answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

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
    // Calls listed here fail with the fake's own error text. They are still recorded, which is why
    // the list below shows the name twice.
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
  // The newline stands for how such a file normally ends. It must not enter the digest, since the
  // expected value is computed over the 32 digits alone.
  Put(dir.path() / "machine-id", machineId + "\n");
  engine::Settings::Current().MergeJson({{"app", {{"packageName", "com.example.wuxia"}}}});
  engine::DesktopHostBridge bridge(dir.path() / "machine-id");
  // HMAC-SHA256(key "com.example.wuxia", "0123...cdef"), its first 8 bytes.
  EXPECT_EQ(*bridge.GetAndroidId().value, "e79a354f79c055ae");

  // Another application on the same machine gets another id.
  engine::Settings::Current().MergeJson({{"app", {{"packageName", "com.example.other"}}}});
  // The same bridge object gives a different id after the setting changes, so the package name is
  // read on each call and not kept from construction.
  const std::string other = *bridge.GetAndroidId().value;
  EXPECT_NE(other, "e79a354f79c055ae");
  // Eight bytes written in hex make 16 digits, and they must be lower case.
  EXPECT_EQ(other.size(), 16u);
  EXPECT_EQ(other.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The first 8 digits of the machine id must not appear in the result, so the raw id is not
  // passed on even in part.
  EXPECT_EQ(other.find(machineId.substr(0, 8)), std::string::npos);

  // The setting wins; without a machine id (missing, blank) the id is empty, not a failure.
  engine::Settings::Current().MergeJson({{"device", {{"androidId", "abcdef0123456789"}}}});
  EXPECT_EQ(*bridge.GetAndroidId().value, "abcdef0123456789");
  engine::Settings::Current().MergeJson({{"device", {{"androidId", ""}}}});
  for (const char* content : {"", " \n"}) {
    Put(dir.path() / "machine-id", content);
    engine::HostResult<std::string> id = bridge.GetAndroidId();
    // A caller has to check for an empty value separately, because the result itself counts as a
    // success.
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
  EXPECT_FALSE(bridge.GetUriForFile("app.fileprovider", "/tmp/app_update.apk"));
  EXPECT_FALSE(bridge.StartActivity({engine::HostIntent::kManageUnknownAppSources, "package:app", "", 0, {}}));
  // Unlike the calls above, this one succeeds on the desktop; its effect is a log line naming the
  // event.
  EXPECT_TRUE(bridge.CallEventClass("OnApplicationPause"));
  EXPECT_TRUE(log.Contains("EventPoint.OnApplicationPause"));
}

TEST(HostBridge, DesktopNeverInstallsAPackageButLogsItsFileAndDigest) {
  Harness h;
  TempDir dir;
  const std::filesystem::path apk = dir.path() / "app_update.apk";
  // The stream is a temporary that closes at the end of this statement, so the three bytes are in
  // the file before the bridge computes its digest. The digest expected below is the well-known
  // SHA-256 of "abc".
  std::ofstream(apk, std::ios::binary) << "abc";
  engine::LogCapture log;
  engine::DesktopHostBridge bridge;
  engine::HostIntent view{engine::HostIntent::kView, "file://" + apk.string(), engine::HostIntent::kPackageArchive,
                          engine::HostIntent::kActivityNewTask, apk};
  engine::HostDone done = bridge.StartActivity(view);
  // The call reports failure although the package was found and hashed, so a caller cannot take
  // the log line for an installation. The file is left where it is.
  EXPECT_FALSE(done);
  EXPECT_FALSE(done.error.empty());
  EXPECT_TRUE(log.Contains("update package ready: " + apk.string() +
                           " (sha256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad), not installed by this build"));
  EXPECT_TRUE(std::filesystem::exists(apk));
}

TEST(HostBridge, OnlyWebAndFileAddressesWithoutControlCharactersMayBeOpened) {
  // The scheme is compared without regard to case. A path or an option-like text has no accepted
  // scheme at its start and is refused. A raw tab is refused, but "%0A" passes because it is plain
  // printable text.
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {{"https://agency.example.com/app/privacy.html", true},
               {"HTTP://agency.example.com/app/user.html", true},
               {"file:///usr/share/wuxia-idle/assets/Docs/privacy.html", true},
               {"/usr/bin/xterm", false},
               {"javascript:alert(1)", false},
               {"smb://host/share", false},
               {"-e https://agency.example.com/", false},
               {"https://a.example/a\tb", false},
               {"https://a.example/a%0Ab", true},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(engine::DesktopHostBridge::IsOpenableLink(c.url), c.openable) << c.url;
  EXPECT_FALSE(engine::DesktopHostBridge::IsOpenableLink(std::string("https://a.example/") + '\n' + "x"));
  // DEL (0x7f) lies above the printable range, so a check for characters below a space would miss
  // it.
  EXPECT_FALSE(engine::DesktopHostBridge::IsOpenableLink(std::string("https://a.example/") + '\x7f'));
}

// PATH points at a folder of the test for as long as it lives.
class PathScope {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
  // unset PATH is stored, and later put back, as an empty one. The environment belongs to the
  // whole process, so programs started meanwhile see the changed value.
  explicit PathScope(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~PathScope() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST(HostBridge, ALinkIsOneArgumentOfTheOpenerAndNeverReachesAShell) {
  Harness h;
  TempDir dir;
  const std::filesystem::path out = dir.path() / "args.txt";
  const std::filesystem::path marker = dir.path() / "marker";
  Put(dir.path() / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + ".tmp\" && /bin/mv \"" +
                                   out.string() + ".tmp\" \"" + out.string() + "\"\n");
  // Without the execute permission the script could not be started as a program.
  std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
  PathScope path(dir.path().string());
  engine::DesktopHostBridge bridge;
  // If the address went through a shell, either the substitution or the command after the
  // semicolon would create the marker file.
  const std::string url = "https://a.example/p?a=1&b=$(touch " + marker.string() + ");touch " + marker.string();
  ASSERT_TRUE(bridge.OpenLink(url));
  // The opener runs as a separate process, so its output may appear after OpenLink returns. The
  // wait ends as soon as the file exists, or after 200 tries of 10 ms, about 2 seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(marker));
  // A bridge that really opens links does not also record them.
  EXPECT_TRUE(bridge.recordedLinks().empty());
  // Refused addresses never reach the opener.
  std::filesystem::remove(out);
  EXPECT_FALSE(bridge.OpenLink("/usr/bin/xterm"));
  // A short pause gives an opener started by mistake time to write its file before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(HostBridge, WithoutAnOpenerTheAddressIsLoggedAndARecordingBridgeOnlyRecords) {
  Harness h;
  TempDir dir;
  engine::LogCapture log;
  {
    // The folder is empty, so no opener can be found through PATH. OpenLink must then return false
    // and leave the address in the log for the user.
    PathScope path(dir.path().string());
    engine::DesktopHostBridge bridge;
    EXPECT_FALSE(bridge.OpenLink("https://agency.example.com/app/user.html"));
    EXPECT_TRUE(log.Contains("https://agency.example.com/app/user.html"));
  }
  // With false as the second argument the bridge starts no program and keeps the address in a list
  // instead. The link check still applies, so the ftp address is refused and does not get into
  // that list.
  engine::DesktopHostBridge recording("/etc/machine-id", false);
  EXPECT_TRUE(recording.OpenLink("file:///tmp/privacy.html"));
  EXPECT_FALSE(recording.OpenLink("ftp://a.example/"));
  EXPECT_EQ(recording.recordedLinks(), std::vector<std::string>{"file:///tmp/privacy.html"});
}

TEST(HttpEscape, EscapesAllButLettersDigitsAndFourMarksAsADataString) {
  // Text is escaped byte by byte with upper-case hex digits, so one character of three UTF-8 bytes
  // becomes three escapes. Letters, digits and "-._~" stay as they are, and a space becomes "%20",
  // not "+".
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
