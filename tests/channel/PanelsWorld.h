#pragma once
// The platform-feature panels over the data fixture tables (with a small notice table and the
// texts of the toasts), on this channel's layer or on one that offers every platform feature,
// with the shipped panel templates, a panel manager without blur and a toast recorder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/ChannelLayer.h"
#include "channel/Chuanshanjia.h"
#include "config/ConfigHooks.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/ToastRecorder.h"

namespace panels_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kRoot = "Canvas/OpenPanelMgr/";

// The channel's layer where the platform has every feature: a side bar, home-screen
// shortcuts, a game club and subscriptions. The compensation answers can be scripted and held.
class FeatureChannel : public corvane::Chuanshanjia {
 public:
  bool startedFromSideBar = false;
  std::vector<std::string> clubShownOver;  // names of the objects the club button covered
  int clubHidden = 0;
  std::vector<int32_t> subscriptions;

  bool IsCanCebianlan() override { return true; }
  bool IsCebianlan() override { return startedFromSideBar; }
  bool IsCanTianjiaZhuomian() override { return true; }
  bool IsShowGameClub() override { return true; }
  bool IsCanDingyueUpdate() override { return true; }
  void ShowGameClub(engine::GameObject* btn) override { clubShownOver.push_back(btn ? btn->name() : "<none>"); }
  void HideGameClub() override { ++clubHidden; }
  void Dingyue(int32_t id) override { subscriptions.push_back(id); }
};

// This channel's layer with scriptable compensation answers (none set: the interface's own).
class ScriptedChannel : public corvane::Chuanshanjia {
 public:
  std::optional<std::string> list;
  std::optional<bool> claim;
  bool holdList = false, holdClaim = false;
  TextCall heldList;
  std::function<void(bool)> heldClaim;
  std::vector<int32_t> claimedIds;

  void RequstBuChang(const TextCall& callBack) override {
    if (holdList) {
      heldList = callBack;
      return;
    }
    if (list) callBack(*list);
    else Chuanshanjia::RequstBuChang(callBack);
  }
  void GetBuChang(int32_t id, const std::function<void(bool)>& callBack) override {
    claimedIds.push_back(id);
    if (holdClaim) {
      heldClaim = callBack;
      return;
    }
    if (claim) callBack(*claim);
    else Chuanshanjia::GetBuChang(id, callBack);
  }
};

class PanelsWorld : public ::testing::Test {
 protected:
  PanelsWorld() { Start<corvane::Chuanshanjia>(); }
  ~PanelsWorld() override { Stop(); }

  // A run on the same data folder with another layer and, when given, other notices.
  template <typename Layer>
  Layer& Start(std::vector<std::string> notices = {"first notice", "second notice"}) {
    Stop();
    auto tables = testing_support::FixtureTables("data/tables");
    for (auto& [file, text] : testing_support::FixtureTables("channel/panels")) tables[file] = text;
    std::string rows;
    for (size_t i = 0; i < notices.size(); ++i)
      rows += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) + R"(,"say":")" + notices[i] + "\"}";
    tables["gonggao_cf.json"] = R"({"root":[)" + rows + "]}";
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The panel fixture tables did not load");
    Layer* made = nullptr;
    PlatformMgr::SetPlatformFactory([&made] {
      auto p = std::make_unique<Layer>();
      made = p.get();
      return std::unique_ptr<SDKBass>(std::move(p));
    });
    PlatformMgr::ResetInstance();
    PlatformMgr::Instance();
    PlayerData::ResetInstance();
    PlayerData::Instance();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    engine::GameObject* mgr = engine::GameObject::Create("OpenPanelMgr", canvas, true);
    mgr->AddComponent<UIOpenPanelMgr>()->useBlur = false;
    toasts = std::make_unique<testing_support::ToastRecorder>();
    return *made;
  }
  void Stop() {
    if (!PlatformMgr::HasInstance()) return;
    toasts.reset();
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) engine::GameObject::Destroy(canvas);
    h.Step(kFrame);
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    PlatformMgr::SetPlatformFactory(nullptr);
    PlatformMgr::ResetInstance();
    DataHooks::Reset();
    ConfigHooks::Reset();
  }

  static corvane::Chuanshanjia& layer() { return dynamic_cast<corvane::Chuanshanjia&>(*PlatformMgr::Instance()._CurSDKBass); }
  template <typename T>
  static T& Module(DataEnum id) {
    return PlayerData::GetDataForId<T>(id);
  }
  static engine::GameObject* Panel(const std::string& name) {
    engine::GameObject* g = engine::GameObject::Find(kRoot + name);
    return g && !g->IsDestroyPending() ? g : nullptr;
  }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  // Opens a panel through the panel manager and runs the frames of its load and start.
  engine::GameObject* Open(const std::string& name) {
    UIOpenPanelMgr::Instance()->OpenPanel(name, nullptr);
    h.Step(kFrame, 3);
    return Panel(name);
  }
  // Whether a child of an open panel is shown (the panel's own flag, its parents active).
  static bool Shown(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(kRoot + path);
    return g && g->activeInHierarchy();
  }
  static std::string Silver() { return PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang).get_str(); }

  testing_support::Harness h;
  std::unique_ptr<testing_support::ToastRecorder> toasts;
};

}  // namespace panels_test
