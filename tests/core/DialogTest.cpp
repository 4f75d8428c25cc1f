#include <gtest/gtest.h>

#include "support/core/BootWorld.h"
#include "core/CoreHooks.h"
#include "core/GlobalFunc.h"
#include "core/widgets/UIDailogPanel.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;

// The confirm dialog of the main scene.
class Dialogs : public ::testing::Test {
 protected:
  Dialogs() : h(BootFixture()) {
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMain.scene");
    h.Step(kFrame, 2);
  }

  BootPlatformScope scope;
  testing_support::Harness h;
};


TEST_F(Dialogs, OneConfirmDialogAtATime) {
  CoreHooks::GetLang1.Install([](const std::string& k) { return "[" + k + "]"; });
  int confirmed = 0, second = 0;
  GlobalFunc::ShowDialogPanel("", "Give up?", [&] { ++confirmed; });
  GlobalFunc::ShowDialogPanel("Other", "Other?", [&] { ++second; });
  h.Step(kFrame, 2);
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_EQ(ChildrenNamed(canvas, "DailogPanel"), 1);
  GameObject* dialog = canvas->FindChild("DailogPanel");
  EXPECT_EQ(h.Text("Canvas/DailogPanel/Title"), "[tip]");
  EXPECT_EQ(h.Text("Canvas/DailogPanel/Ps"), "Give up?");
  EXPECT_EQ(h.Text("Canvas/DailogPanel/Ok/Label"), "[confirm]");
  EXPECT_EQ(h.Text("Canvas/DailogPanel/Cancel/Label"), "[cancel]");
  auto* d = dialog->GetComponent<UIDailogPanel>();
  // With the cancel button shown the confirm button takes the red face.
  EXPECT_EQ(dialog->FindChild("Ok")->GetComponent<engine::Image>()->overrideSprite, d->redSprite);
  EXPECT_TRUE(dialog->FindChild("Cancel")->activeSelf());
  ASSERT_TRUE(h.Tap("Canvas/DailogPanel/Ok"));
  h.Step();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(canvas->FindChild("DailogPanel"), nullptr);
  // After it has closed a new request opens a dialog; cancel runs its own call only.
  int cancelled = 0;
  GlobalFunc::ShowDialogPanel("T", "P", [&] { ++confirmed; }, "yes", "no", [&] { ++cancelled; }, true, true);
  h.Step(kFrame, 2);
  dialog = canvas->FindChild("DailogPanel");
  ASSERT_NE(dialog, nullptr);
  d = dialog->GetComponent<UIDailogPanel>();
  EXPECT_EQ(h.Text("Canvas/DailogPanel/Ok/Label"), "yes");
  EXPECT_EQ(dialog->FindChild("Ok")->GetComponent<engine::Image>()->overrideSprite, d->yellowSprite);
  EXPECT_EQ(dialog->FindChild("Cancel")->GetComponent<engine::Image>()->overrideSprite, d->redSprite);
  ASSERT_TRUE(h.Tap("Canvas/DailogPanel/Cancel"));
  h.Step();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(canvas->FindChild("DailogPanel"), nullptr);
}

TEST_F(Dialogs, ADialogWithoutCancelShowsTheYellowConfirm) {
  GlobalFunc::ShowDialogPanel("T", "P", [] {}, "", "", {}, false, false);
  h.Step(kFrame, 2);
  GameObject* dialog = GameObject::Find("Canvas/DailogPanel");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->FindChild("Cancel")->activeSelf());
  EXPECT_EQ(dialog->FindChild("Ok")->GetComponent<engine::Image>()->overrideSprite,
            dialog->GetComponent<UIDailogPanel>()->yellowSprite);
}

}  // namespace
