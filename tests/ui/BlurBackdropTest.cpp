/*
 * Runs real backdrop prefabs and panels frame by frame and checks when the grab pass is switched
 * on, when the copied picture appears and when hidden objects come back. Each started backdrop
 * adds one to the shared count s_GrabPassObjectCount, and the pass stays active until that count
 * is zero again. A backdrop shows its copy in frame 1, gives up its share in frame 2, then fades
 * in and hides its list. Destroying a panel opened on a backdrop takes the backdrop with it, which
 * restores the list. The numbers of frames stepped are therefore part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlurWorld.h"
#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/render/BlurService.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/UIGrabPassFeature.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "ui/GrabDelete.h"
#include "ui/OpenBlurUIPanel.h"
#include "ui/OpenPanelEventAddin.h"
#include "ui/UIGrabPass.h"

namespace blur_test {
namespace {

using engine::GameObject;

class Backdrop : public BlurWorld {
 protected:
  GameObject* canvas() { return Obj("Canvas"); }
  GameObject* background() { return canvas()->FindChild("Background"); }
  // Adds one for each entry of the renderer's executed list that bears the pass name; the
  // comparison yields a bool, which counts as 0 or 1.
  int GrabPassesRun() {
    int n = 0;
    for (const auto& b : engine::RenderPipelineAsset::Current().renderer().executed()) n += b.name == "UI Grab Pass";
    return n;
  }
};

TEST_F(Backdrop, FrameOneShowsTheCopiedPictureFrameTwoReleasesThePassAndTheFadeInEndsInRunFinish) {
  // The count of live temporary textures is compared with this starting value, so textures held by
  // others do not disturb the result.
  const int liveBefore = engine::RenderTexture::LiveTemporaries();
  GameObject* b = Build("UIGrabPassPanel", canvas());
  auto* pass = b->GetComponent<UIGrabPass>();
  auto* raw = b->GetComponent<engine::RawImage>();
  std::vector<std::string> order;
  // The callback notes whether the background is still active when it runs. That pins the order
  // inside RunFinish: first the finish call, then the hiding.
  pass->SetFinishCall([&] { order.push_back(background()->activeSelf() ? "finish, list shown" : "finish, list hidden"); });
  pass->AddHideList(background());
  // Building alone does not switch the pass on; the backdrop takes its share when it starts, in
  // the next step.
  EXPECT_FALSE(grabPass()->isActive());

  h.Step();  // starts; frame 0; the interface camera's grab runs after drawing
  EXPECT_TRUE(grabPass()->isActive());
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 1);
  EXPECT_FALSE(raw->enabled());
  EXPECT_EQ(engine::RenderTexture::LiveTemporaries(), liveBefore + 1);
  EXPECT_EQ(GrabPassesRun(), 1);
  auto cache = engine::BlurService::Published(engine::UIGrabPassFeature::kCacheTextureName);
  ASSERT_TRUE(cache);
  // The cache is scaled by the fixture's renderScale of 0.3 and the product is cut to an integer:
  // a screen 1001 wide would give 300. The picture shown later has the full screen size.
  EXPECT_EQ(cache->width, static_cast<int>(engine::Screen::width() * 0.3f));

  h.Step();  // frame 1: the copy is shown
  EXPECT_TRUE(raw->enabled());
  ASSERT_TRUE(raw->texture);
  EXPECT_EQ(raw->texture, pass->grabPassRenderTexture);
  EXPECT_EQ(raw->texture->width, engine::Screen::width());
  EXPECT_EQ(raw->texture->height, engine::Screen::height());
  EXPECT_TRUE(grabPass()->isActive());

  h.Step();  // frame 2: the pass is released and the fade-in starts
  EXPECT_TRUE(pass->isOver);
  EXPECT_FALSE(grabPass()->isActive());
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 0);
  EXPECT_TRUE(order.empty());
  // Taken after the pass was released, so any grab made during the fade-in would show as a
  // difference below.
  const int grabs = GrabPassesRun();
  // Twenty frames are about 0.33 s, more than the 12 frames a fade of 0.2 s needs.
  h.Step(kFrame, 20);  // the fade-in lasts 0.2 s
  EXPECT_EQ(order, std::vector<std::string>{"finish, list shown"});
  EXPECT_FALSE(background()->activeSelf());
  EXPECT_EQ(GrabPassesRun(), grabs);  // an open backdrop costs no more grabs

  GameObject::Destroy(b);
  h.Step();
  EXPECT_TRUE(background()->activeSelf());
  EXPECT_EQ(engine::RenderTexture::LiveTemporaries(), liveBefore);
}

// One backdrop starts a frame before two others, so the shared count runs 1, 3, 2, 0. The pass has
// to stay active at 2, although the first backdrop is already over.
TEST_F(Backdrop, TwoStartedInOneFrameSwitchThePassOnOnceAndOffOnlyAfterBoth) {
  GameObject* a = Build("UIGrabPassPanel", canvas());
  h.Step();
  GameObject* b = Build("UIGrabPassPanel", canvas());
  GameObject* c = Build("UIGrabPassPanel", canvas());
  h.Step();  // a at frame 1; b and c start together
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 3);
  h.Step();  // a released its share; b and c copy their picture
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 2);
  EXPECT_TRUE(grabPass()->isActive());
  EXPECT_TRUE(a->GetComponent<UIGrabPass>()->isOver);
  // Frame 2 for b and c: both release in the same step, and the last release switches the pass
  // off.
  h.Step();
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 0);
  EXPECT_FALSE(grabPass()->isActive());
  EXPECT_TRUE(b->GetComponent<UIGrabPass>()->isOver);
  EXPECT_TRUE(c->GetComponent<UIGrabPass>()->isOver);
}

// Covers two early ends: destroyed before starting, when there is no share to return, and
// destroyed after starting but before frame 2, when the share and the temporary texture must both
// be returned. A release without a share would make the count 0 instead of 1 here.
TEST_F(Backdrop, OneDestroyedBeforeItsPictureStillReleasesItsShare) {
  const int liveBefore = engine::RenderTexture::LiveTemporaries();
  GameObject* early = Build("UIGrabPassPanel", canvas());
  GameObject* never = Build("UIGrabPassPanel", canvas());
  GameObject::Destroy(never);  // gone before it started: it holds no share
  h.Step();
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 1);
  GameObject::Destroy(early);
  h.Step();
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 0);
  EXPECT_FALSE(grabPass()->isActive());
  EXPECT_EQ(engine::RenderTexture::LiveTemporaries(), liveBefore);
}

// The list gets one object twice and one that dies while hidden. The duplicate must still come
// back, and the dead entry must not stop the restoring of the others.
TEST_F(Backdrop, TheHideListHidesDuplicatesAndRestoresOnlyWhatSurvives) {
  GameObject* keep = canvas()->FindChild("GateStill");
  GameObject* gone = canvas()->FindChild("GateFly");
  GameObject* b = Build("UIGrabPassPanel", canvas());
  auto* pass = b->GetComponent<UIGrabPass>();
  pass->AddHideList(keep);
  pass->AddHideList(keep);
  pass->AddHideList(gone);
  // Half a second: a few frames for start, copy and release, then the whole fade-in, after which
  // the list is hidden.
  h.Step(kFrame, 30);
  EXPECT_FALSE(keep->activeSelf());
  EXPECT_FALSE(gone->activeSelf());
  GameObject::Destroy(gone);
  // This step completes the destruction, so the backdrop meets an entry that is really gone when
  // it restores its list.
  h.Step();
  GameObject::Destroy(b);
  h.Step();
  EXPECT_TRUE(keep->activeSelf());
  // Disabling restores as destruction does, and running the end again hides again.
  GameObject* b2 = Build("UIGrabPassPanel", canvas());
  b2->GetComponent<UIGrabPass>()->AddHideList(keep);
  h.Step(kFrame, 30);
  EXPECT_FALSE(keep->activeSelf());
  b2->SetActive(false);
  // Checked without a step: disabling restores the list at once, within SetActive.
  EXPECT_TRUE(keep->activeSelf());
}

TEST_F(Backdrop, ABlurredPanelReplacedByAnotherKeepsTheBackdropAndClosingTheSecondRestoresTheList) {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  mgr->OpenPanel("BlurPanel", nullptr);
  h.Step(kFrame, 30);
  GameObject* root = Obj("Canvas/OpenPanelMgr");
  GameObject* backdrop = root->FindChild("UIGrabPassPanel");
  ASSERT_NE(backdrop, nullptr);
  // The texture handle is kept so that the comparison after the switch can tell the same picture
  // from a newly grabbed one.
  auto picture = backdrop->GetComponent<UIGrabPass>()->grabPassRenderTexture;
  EXPECT_FALSE(background()->activeSelf());
  mgr->OpenPanel("OtherPanel", nullptr);
  h.Step(kFrame, 5);
  EXPECT_EQ(root->FindChild("UIGrabPassPanel"), backdrop);
  EXPECT_EQ(backdrop->GetComponent<UIGrabPass>()->grabPassRenderTexture, picture);
  EXPECT_EQ(ChildrenNamed(root, "BlurPanel"), 0);
  GameObject* other = root->FindChild("OtherPanel");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetComponent<GrabDelete>()->GetBlurPanel(), backdrop);
  // A new backdrop could not have finished its fade-in within the five frames, so a background
  // still hidden means the old hide list stayed in force through the switch.
  EXPECT_FALSE(background()->activeSelf());
  // Only the panel is destroyed here; the backdrop goes through the panel's GrabDelete link to it.
  GameObject::Destroy(other);
  h.Step();
  EXPECT_EQ(ChildrenNamed(root, "UIGrabPassPanel"), 0);
  EXPECT_TRUE(background()->activeSelf());
}

// Works with the buttons placed directly under the canvas, whose backdrops also open there and not
// under the panel manager. The button helper expects the name to exist and to carry an
// OpenBlurUIPanel.
class OpenBlur : public Backdrop {
 protected:
  OpenBlurUIPanel* button(const std::string& name) {
    return canvas()->FindChild(name)->GetComponent<OpenBlurUIPanel>();
  }
  GameObject* backdrop() { return canvas()->FindChild("UIGrabPassPanel"); }
};

// Follows one opening from click to panel: the event is raised inside ClickOpen, the backdrop
// loads and starts, and the panel is loaded only once the fade-in has finished.
TEST_F(OpenBlur, ClickOpenRaisesTheTabEventThenOpensThePanelOnTheBackdropWhenTheFadeInEnds) {
  int flushes = 0;
  EventAction count = EventAction::Bind(this, [&flushes](auto&, auto&, auto&) { ++flushes; });
  EventManager::Instance().AddEventListener(CV_EventType::FlushGameTan, count);
  button("OpenBtn")->ClickOpen();
  // The same action object is used for adding and removing. It must be removed before the test
  // ends, because its lambda refers to a local counter.
  EventManager::Instance().RemoveEventListener(CV_EventType::FlushGameTan, count);
  EXPECT_EQ(flushes, 1);
  h.Step(kFrame, 3);  // loaded, started, picture taken
  ASSERT_NE(backdrop(), nullptr);
  EXPECT_EQ(backdrop()->FindChild("BlurPanel"), nullptr);  // the fade-in is still playing
  h.Step(kFrame, 30);
  GameObject* panel = backdrop()->FindChild("BlurPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetComponent<GrabDelete>(), nullptr);
  EXPECT_EQ(panel->GetComponent<GrabDelete>()->GetBlurPanel(), backdrop());
  EXPECT_NE(panel->GetComponent<OpenPanelEventAddin>(), nullptr);
  EXPECT_EQ(button("OpenBtn")->_uipanel.get(), panel);
  EXPECT_FALSE(background()->activeSelf());
  // The end run again loads a second copy, which does not stay.
  backdrop()->GetComponent<UIGrabPass>()->RunFinish();
  // Gives the repeated load time to arrive and be dropped; the panel from the first run must be
  // the one that stays.
  h.Step(kFrame, 3);
  EXPECT_EQ(ChildrenNamed(backdrop(), "BlurPanel"), 1);
  EXPECT_EQ(backdrop()->FindChild("BlurPanel"), panel);
  // A second click while the backdrop is open opens nothing more.
  button("OpenBtn")->ClickOpen();
  h.Step(kFrame, 30);
  EXPECT_EQ(ChildrenNamed(canvas(), "UIGrabPassPanel"), 1);
}

TEST_F(OpenBlur, AganOpenReplacesThePanelOnTheSameBackdropAndClosingItRestoresEverything) {
  button("OpenBtn")->ClickOpen();
  // Three frames to load and take the picture, then thirty for the fade-in and the panel's own
  // load.
  h.Step(kFrame, 33);
  GameObject* b = backdrop();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->FindChild("BlurPanel"), nullptr);
  button("OpenBtn")->AganOpen("OtherPanel");
  h.Step(kFrame, 3);
  EXPECT_EQ(backdrop(), b);
  EXPECT_EQ(ChildrenNamed(b, "BlurPanel"), 0);
  GameObject* other = b->FindChild("OtherPanel");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetComponent<GrabDelete>()->GetBlurPanel(), b);
  EXPECT_NE(other->GetComponent<OpenPanelEventAddin>(), nullptr);
  EXPECT_FALSE(background()->activeSelf());
  GameObject::Destroy(other);
  h.Step();
  EXPECT_EQ(backdrop(), nullptr);
  EXPECT_TRUE(background()->activeSelf());
}

// The failure shows only after the fade-in, when the panel is asked for. So the backdrop is there
// after three frames and gone after forty more, with its list restored and its share returned.
TEST_F(OpenBlur, APanelThatCannotLoadRemovesItsBackdropAndTheHiddenObjectsComeBack) {
  button("MissingBtn")->ClickOpen();
  h.Step(kFrame, 3);
  ASSERT_NE(backdrop(), nullptr);
  h.Step(kFrame, 40);
  EXPECT_EQ(backdrop(), nullptr);
  EXPECT_TRUE(background()->activeSelf());
  EXPECT_EQ(UIGrabPass::s_GrabPassObjectCount, 0);
  EXPECT_FALSE(grabPass()->isActive());
}

// Unlike a failed first opening, the backdrop here already carried a panel, which the replacement
// removed. With no new panel to close it later, it has to go by itself and restore the list.
TEST_F(OpenBlur, AnAganOpenThatCannotLoadRemovesTheBackdropLeftWithoutAPanel) {
  button("OpenBtn")->ClickOpen();
  h.Step(kFrame, 33);
  ASSERT_NE(backdrop(), nullptr);
  button("OpenBtn")->AganOpen("NoSuchPanel");
  h.Step(kFrame, 5);
  EXPECT_EQ(backdrop(), nullptr);
  EXPECT_TRUE(background()->activeSelf());
}

}  // namespace
}  // namespace blur_test
