/*
 * Follows a feature unlock from its pop-up to the saved flag. The pop-up gets its id as an extra
 * value and reads it a moment after opening: a feature that does not fly opens then, a flying one
 * waits for OpenFinish, which starts a second panel that carries the icon to its gate and opens
 * the feature on landing. Both panels live under Canvas/OpenPanelMgr, so a test steps frames and
 * looks there. The last test sends two unlocks through WindowsManager to check that they do not
 * overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlurWorld.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WindowsManager.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AddExValueAddin.h"
#include "ui/SystemCheckAddin.h"
#include "ui/UIFlySystemIcon.h"
#include "ui/UISystemOpenPanel.h"

namespace blur_test {
namespace {

using engine::GameObject;

constexpr int kStill = 1;   // does not fly
constexpr int kFlying = 2;  // flies to Canvas/GateFly

class Popup : public BlurWorld {
 protected:
  Popup() { root = Obj("Canvas/OpenPanelMgr"); }
  // The time scale is global; a test that ends early at 0 would otherwise freeze the ones after
  // it.
  ~Popup() override { engine::Time::SetTimeScale(1); }
  // The pop-up as the queue opens it: through the panel manager, with its extra value.
  void Open(const std::string& value) {
    // The value is captured by copy because the callback runs when the panel has loaded, after
    // Open has returned.
    UIOpenPanelMgr::Instance()->OpenPanel(UISystemOpenPanel::kPanelName, [value](GameObject* p) {
      p->AddComponent<AddExValueAddin>()->SetValue(value);
    });
  }
  // Steps until the pop-up exists (loads take a frame); the seconds it took.
  UISystemOpenPanel* WaitForPopup() {
    for (int i = 0; i < 10 && !root->FindChild(UISystemOpenPanel::kPanelName); ++i) h.Step();
    GameObject* p = root->FindChild(UISystemOpenPanel::kPanelName);
    return p ? p->GetComponent<UISystemOpenPanel>() : nullptr;
  }
  GameObject* flight() { return root->FindChild(UISystemOpenPanel::kFlightPanelName); }
  bool IsOpen(int id) { return systemOpen().IsOpen(static_cast<ESystemType>(id)); }
  float IconScale() { return Obj("Canvas/GateFly")->FindChild("Icon")->transform()->localScale().x; }
  engine::Color GateTint() { return Obj("Canvas/GateFly")->GetComponent<engine::Image>()->color; }
  // The feature-unlock document handed on for saving, written out now: the first feature's flag.
  std::string SavedFirstFlag() {
    // Unlocks sit in the save cache until flushed. Later writes overwrite found, so the newest one
    // decides, and "none" means the document was not written.
    PlatformMgr::Instance().FlushSaveCache();
    std::string found = "none";
    for (auto& w : platform.fake().writes)
      if (w.key == "SystemOpen") found = w.data.find("[true") != std::string::npos ? "open" : "closed";
    return found;
  }
  GameObject* root;
};

TEST_F(Popup, AFeatureThatDoesNotFlyIsOpenAndSavedJustAfterThePopupOpens) {
  ASSERT_FALSE(IsOpen(kStill));
  EXPECT_NE(SavedFirstFlag(), "open");
  Open("1");
  UISystemOpenPanel* p = WaitForPopup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->system_id, -1);  // the id is read 0.05 s later
  EXPECT_FALSE(IsOpen(kStill));
  // Three frames of 1/60 s make up the 0.05 s delay.
  h.Step(kFrame, 3);
  EXPECT_EQ(p->system_id, kStill);
  EXPECT_TRUE(IsOpen(kStill));
  EXPECT_EQ(p->font->text(), "still");
  EXPECT_EQ(SavedFirstFlag(), "open");
  EXPECT_NE(root->FindChild(UISystemOpenPanel::kPanelName), nullptr);  // still showing
  p->OpenFinish();
  h.Step();
  EXPECT_EQ(root->FindChild(UISystemOpenPanel::kPanelName), nullptr);
  EXPECT_EQ(flight(), nullptr);
}

TEST_F(Popup, AFlyingFeatureOpensWhenItsIconLandsOnTheGate) {
  ASSERT_EQ(systemOpen().GetIconObj(static_cast<ESystemType>(kFlying)), Obj("Canvas/GateFly"));
  Open("2");
  UISystemOpenPanel* p = WaitForPopup();
  ASSERT_NE(p, nullptr);
  // Half a second is plenty for the id to be read, yet the feature stays closed until the landing.
  h.Step(kFrame, 30);
  EXPECT_EQ(p->system_id, kFlying);
  EXPECT_FALSE(IsOpen(kFlying));
  p->OpenFinish();
  // During the flight: open looks, icon shrunk.
  EXPECT_EQ(IconScale(), 0.0f);
  EXPECT_EQ(GateTint().r, 1.0f);
  for (int i = 0; i < 10 && !flight(); ++i) h.Step();
  ASSERT_NE(flight(), nullptr);
  h.Step();
  EXPECT_EQ(root->FindChild(UISystemOpenPanel::kPanelName), nullptr);  // gone once the flight loaded
  ASSERT_NE(flight()->GetComponent<UIFlySystemIcon>(), nullptr);
  EXPECT_EQ(flight()->FindChild("FlyIcon")->childCount(), 1);  // the icon copy
  h.Step(kFrame, 90);  // 1.5 s
  EXPECT_FALSE(IsOpen(kFlying));
  EXPECT_EQ(IconScale(), 0.0f);
  // After 91 frames (about 1.52 s) the icon is still on its way, after 103 (about 1.72 s) it has
  // landed.
  h.Step(kFrame, 12);  // past 1.6 s
  EXPECT_TRUE(IsOpen(kFlying));
  EXPECT_EQ(IconScale(), 1.0f);
  h.Step();
  EXPECT_EQ(flight(), nullptr);
  EXPECT_EQ(systemOpen().GetIconObj(static_cast<ESystemType>(kFlying)), nullptr);
}

TEST_F(Popup, AFlyingFeatureWhoseGateIsGoneOpensAtOnceWithoutAFlight) {
  Open("2");
  UISystemOpenPanel* p = WaitForPopup();
  ASSERT_NE(p, nullptr);
  h.Step(kFrame, 5);
  // The gate goes after the id was read, so OpenFinish finds no target and opens the feature
  // within the call.
  GameObject::Destroy(Obj("Canvas/GateFly"));
  h.Step();
  EXPECT_FALSE(IsOpen(kFlying));
  p->OpenFinish();
  EXPECT_TRUE(IsOpen(kFlying));
  h.Step(kFrame, 5);
  EXPECT_EQ(flight(), nullptr);
  EXPECT_EQ(root->FindChild(UISystemOpenPanel::kPanelName), nullptr);
}

TEST_F(Popup, AtTimeScaleZeroNoIdIsReadAndNothingFlies) {
  // Loading takes frames and not scaled time, so the pop-up still appears; its delayed read does
  // not come.
  engine::Time::SetTimeScale(0);
  Open("1");
  UISystemOpenPanel* p = WaitForPopup();
  ASSERT_NE(p, nullptr);
  h.Step(kFrame, 60);
  EXPECT_EQ(p->system_id, -1);
  EXPECT_FALSE(IsOpen(kStill));
  // A flight started before the pause stands still.
  engine::Time::SetTimeScale(1);
  // No frame runs between restoring the scale and these calls, so the delayed read of "1" cannot
  // replace the id set by hand.
  p->SetSystemId(kFlying);
  p->OpenFinish();
  for (int i = 0; i < 10 && !flight(); ++i) h.Step();
  ASSERT_NE(flight(), nullptr);
  engine::Time::SetTimeScale(0);
  engine::Vec3 at = flight()->FindChild("FlyIcon")->transform()->position();
  h.Step(kFrame, 180);
  EXPECT_FALSE(IsOpen(kFlying));
  EXPECT_EQ(flight()->FindChild("FlyIcon")->transform()->position().y, at.y);
  engine::Time::SetTimeScale(1);
  h.Step(kFrame, 100);
  EXPECT_TRUE(IsOpen(kFlying));
}

TEST_F(Popup, AMalformedIdOpensNothing) {
  engine::LogCapture log;
  // A lenient parse would take "2x" for 2, which is why the flying feature is the one checked.
  Open("2x");
  UISystemOpenPanel* p = WaitForPopup();
  ASSERT_NE(p, nullptr);
  h.Step(kFrame, 10);
  EXPECT_EQ(p->system_id, -1);
  EXPECT_FALSE(IsOpen(kFlying));
  EXPECT_TRUE(log.Contains("is not a number", engine::LogLevel::Warning));
  // The pop-up must still close, or it would hold up the queue.
  p->OpenFinish();
  h.Step();
  EXPECT_EQ(root->FindChild(UISystemOpenPanel::kPanelName), nullptr);
}

TEST_F(Popup, TheNextQueuedUnlockShowsOnlyAfterThePopupAndItsFlightAreGone) {
  engine::LogCapture log;
  auto& queue = WindowsManager::Instance();
  queue.PushMission(EWinMissionType::SystemOpen, UISystemOpenPanel::kPanelName, "2", EWinMissionPriority::MaxSuper);
  queue.PushMission(EWinMissionType::SystemOpen, UISystemOpenPanel::kPanelName, "3", EWinMissionPriority::MaxSuper);
  auto poll = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      queue.CheckMission();
      h.Step();
    }
  };
  poll(5);
  UISystemOpenPanel* first = root->FindChild(UISystemOpenPanel::kPanelName)->GetComponent<UISystemOpenPanel>();
  EXPECT_EQ(first->system_id, kFlying);
  first->OpenFinish();
  // 30 frames are 0.5 s, enough to replace the pop-up by the flight and too short for its 1.6 s.
  // The next 90 bring it to 2 s, so the flight is over and the second pop-up may come.
  poll(30);
  // The pop-up is gone, the flight still runs: the next one waits.
  EXPECT_EQ(root->FindChild(UISystemOpenPanel::kPanelName), nullptr);
  ASSERT_NE(flight(), nullptr);
  EXPECT_EQ(log.Count("ReleaseUIPanelFromName UISystemOpenPanel"), 1u);
  poll(90);
  EXPECT_EQ(flight(), nullptr);
  poll(10);
  GameObject* second = root->FindChild(UISystemOpenPanel::kPanelName);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<UISystemOpenPanel>()->system_id, 3);
}

}  // namespace
}  // namespace blur_test
