#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/core/BootWorld.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "engine/assets/SceneManager.h"

namespace {

using engine::GameObject;

// Where and how often the core places the confirm dialog; the dialog's own behaviour is the
// interface layer's (tests/ui).
class Dialogs : public ::testing::Test {
 protected:
  Dialogs() : h(BootFixture()) {
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMain.scene");
    h.Step(kFrame, 2);
    WidgetHooks::SetupDialog.Install([this](GameObject* dialog, const DialogRequest& r) {
      filled.push_back(dialog->name() + " " + r.Ps);
      r.finishCall();
    });
  }
  ~Dialogs() override { WidgetHooks::SetupDialog.Reset(); }

  BootPlatformScope scope;
  testing_support::Harness h;
  std::vector<std::string> filled;
};

TEST_F(Dialogs, OneDialogUnderTheCanvasAndOnlyTheFirstRequestIsFilled) {
  int first = 0, second = 0;
  GlobalFunc::ShowDialogPanel("", "Give up?", [&] { ++first; });
  GlobalFunc::ShowDialogPanel("Other", "Other?", [&] { ++second; });
  h.Step(kFrame, 2);
  GameObject* canvas = GameObject::Find("Canvas");
  EXPECT_EQ(ChildrenNamed(canvas, "DailogPanel"), 1);
  EXPECT_EQ(filled, std::vector<std::string>{"DailogPanel Give up?"});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // While it is there a further request places nothing and runs nothing.
  GlobalFunc::ShowDialogPanel("", "Third?", [&] { ++second; });
  h.Step(kFrame, 2);
  EXPECT_EQ(ChildrenNamed(canvas, "DailogPanel"), 1);
  EXPECT_EQ(second, 0);
  // Once it is gone the next request opens one again.
  GameObject::Destroy(canvas->FindChild("DailogPanel"));
  h.Step();
  GlobalFunc::ShowDialogPanel("", "Again?", [&] { ++second; });
  h.Step(kFrame, 2);
  EXPECT_EQ(ChildrenNamed(canvas, "DailogPanel"), 1);
  EXPECT_EQ(second, 1);
}

TEST_F(Dialogs, ARequestWithoutAConfirmActionIsAnErrorAndOpensNothing) {
  EXPECT_THROW(GlobalFunc::ShowDialogPanel("", "Nothing to confirm", {}), std::invalid_argument);
  h.Step(kFrame, 2);
  EXPECT_EQ(ChildrenNamed(GameObject::Find("Canvas"), "DailogPanel"), 0);
  EXPECT_TRUE(filled.empty());
}

}  // namespace
