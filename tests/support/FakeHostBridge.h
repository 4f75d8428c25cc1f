#pragma once
// A host bridge that plays an Android device for as long as it lives: scripted identifiers,
// calls that fail on request, and every call recorded. Make it after the run (Harness) and
// drop it before: it is the current bridge in between, and the run's comes back afterwards.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace testing_support {

class FakeHostBridge : public engine::HostBridge {
 public:
  FakeHostBridge() : scope_(*this) {}

  bool android = true;
  // The answers; nothing: the call fails with `failure`.
  std::optional<std::string> androidId = std::string("9774d56d682e549c");
  std::optional<std::string> oaid = std::string("5f1c7e2a-0d3b-4c6e-9a8f-1b2c3d4e5f60");
  // Answers of the next OAID reads, before `oaid` is asked (nothing in it: that read fails).
  std::deque<std::optional<std::string>> nextOaids;
  std::optional<int> apiLevel = 33;
  std::optional<bool> canInstall = true;
  // Names of calls ("OpenLink", "InstallPackage", ...) that fail.
  std::vector<std::string> failing;
  std::string failure = "java.lang.SecurityException: denied";
  // Every call as "Name" or "Name ARGUMENT", in order.
  std::vector<std::string> calls;

  size_t Count(const std::string& call) const {
    size_t n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  bool IsAndroid() override { return android; }
  engine::HostResult<std::string> GetAndroidId() override { return Answer("GetAndroidId", androidId); }
  engine::HostResult<std::string> GetOAID() override {
    if (!nextOaids.empty()) {
      std::optional<std::string> next = nextOaids.front();
      nextOaids.pop_front();
      return Answer("GetOAID", next);
    }
    return Answer("GetOAID", oaid);
  }
  engine::HostDone CallEventClass(const std::string& method) override { return Done("EventPoint." + method); }
  engine::HostResult<int> GetApiLevel() override { return Answer("GetApiLevel", apiLevel); }
  engine::HostResult<bool> CanRequestPackageInstalls() override { return Answer("CanRequestPackageInstalls", canInstall); }
  // The file provider's content address of a file.
  std::string contentPrefix = "content://";
  engine::HostResult<std::string> GetUriForFile(const std::string& authority, const std::filesystem::path& file) override {
    return Answer("GetUriForFile", std::optional<std::string>(contentPrefix + authority + "/files/" + file.filename().string()));
  }
  // Every activity started, whole; `calls` names it "StartActivity ACTION".
  std::vector<engine::HostIntent> activities;
  engine::HostDone StartActivity(const engine::HostIntent& intent) override {
    activities.push_back(intent);
    return Done("StartActivity", intent.action);
  }
  engine::HostDone OpenLink(const std::string& url) override { return Done("OpenLink", url); }

 private:
  bool Fails(const std::string& name) const {
    for (const auto& f : failing)
      if (f == name) return true;
    return false;
  }
  template <typename T>
  engine::HostResult<T> Answer(const std::string& name, const std::optional<T>& value) {
    calls.push_back(name);
    if (!value || Fails(name)) return engine::HostResult<T>::Fail(failure);
    return engine::HostResult<T>::Ok(*value);
  }
  engine::HostDone Done(const std::string& name, const std::string& arg = "") {
    calls.push_back(arg.empty() ? name : name + " " + arg);
    if (Fails(name)) return engine::HostDone::Fail(failure);
    return engine::HostDone::Ok(true);
  }

  engine::CurrentScope<engine::HostBridge> scope_;
};

}  // namespace testing_support
