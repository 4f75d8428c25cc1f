/*
 * Runs the small animation components frame by frame and compares scales, alphas, angles, offsets
 * and material values with numbers worked out from their settings. The first part is a table of
 * cases, each with a function that builds the component and checks at given frames. Two
 * parameterized tests run through that table: one steps to each check, the other freezes the time
 * scale and expects nothing to move. The second part calls members directly that clip events,
 * skeletons or templates would call. One frame is 1/60 s, so 60 frames make one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "ui/AlphaAnima.h"
#include "ui/AlphaTextAnima.h"
#include "ui/AnimationEventAndCall.h"
#include "ui/Blink.h"
#include "ui/FlowLight.h"
#include "ui/GPUMaterialBlock.h"
#include "ui/LiuxingAddin.h"
#include "ui/PanelScaleIn.h"
#include "ui/PlaySpineAnimOnce.h"
#include "ui/ScaleOut.h"
#include "ui/SecondPanelEnterAnim.h"
#include "ui/Trun.h"
#include "ui/UIBgLine.h"
#include "ui/UIButtonAnim.h"

namespace ui_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// One frame check: after `frame` frames of 1/60 s since the component was made.
struct At {
  // Counted from the start of the case, not from the step before; the steps of a case must be in
  // rising order.
  int frame;
  std::function<void(GameObject*)> check;
};

// The build function gets an empty active object under the canvas and adds what the case needs. A
// check may also act on the component, for example press or reset it, and the later steps then
// depend on that.
struct AnimCase {
  const char* name;
  std::function<void(GameObject*)> build;
  std::vector<At> steps;
  bool still = false;  // does not move by itself after it started
};

int finishes = 0;  // notifications counted by the cases

float ImageAlpha(GameObject* g) { return g->GetComponent<engine::Image>()->color.a; }
float GroupAlpha(GameObject* g) { return g->GetComponent<engine::CanvasGroup>()->alpha; }
Vec3 Scale(GameObject* g) { return g->transform()->localScale(); }
// Needs an image that already has a material; the components under test put one there once they
// have started.
engine::Material& ImageMaterial(GameObject* g) { return *g->GetComponent<engine::Image>()->material; }

// Everything these components can move, as one text.
std::string Snapshot(GameObject* g) {
  std::ostringstream s;
  auto* t = g->transform();
  Vec3 sc = t->localScale(), e = t->localEulerAngles(), p = t->localPosition();
  s << g->name() << " s" << sc.x << "," << sc.y << " r" << e.x << "," << e.y << "," << e.z << " p" << p.x << "," << p.y;
  // Parts are written only when the object has them, so one text form serves all the cases. The
  // material can still be null on a plain image, hence the inner check.
  if (auto* img = g->GetComponent<engine::Image>()) {
    s << " c" << img->color.r << "," << img->color.a;
    if (img->material) {
      for (auto& [k, v] : img->material->floats()) s << " " << k << "=" << v;
      s << " off" << img->material->mainTextureOffset.x << "," << img->material->mainTextureOffset.y;
    }
  }
  if (auto* txt = g->GetComponent<engine::Text>()) s << " t" << txt->color.a;
  if (auto* grp = g->GetComponent<engine::CanvasGroup>()) s << " g" << grp->alpha;
  // Goes down into the children, because some components move a child and leave their own object
  // in place.
  for (int i = 0; i < t->childCount(); ++i) s << " [" << Snapshot(t->GetChild(i)->gameObject()) << "]";
  return s.str();
}

std::vector<AnimCase> Cases() {
  std::vector<AnimCase> c;
  // The alpha rises by 2 per second from 0, whatever the image had before: 15 frames give 0.5, and
  // 30 frames reach 1. The last step checks that it stays there and that the other colour channels
  // are untouched.
  c.push_back({"AlphaAnimaRisesOnceAndStays",
               [](GameObject* g) {
                 g->AddComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
                 g->AddComponent<AlphaAnima>();
               },
               {{15, [](GameObject* g) { EXPECT_NEAR(ImageAlpha(g), 0.5f, 0.02f); }},
                {31, [](GameObject* g) { EXPECT_FLOAT_EQ(ImageAlpha(g), 1); }},
                {120, [](GameObject* g) {
                   EXPECT_FLOAT_EQ(ImageAlpha(g), 1);
                   EXPECT_EQ(g->GetComponent<engine::Image>()->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
                 }}}});
  // Half a second up and half a second down: frame 45 is half way down, frame 61 is back near 0
  // and frame 91 near 1 again. One frame changes the alpha by 2/60, about 0.033, so the tolerance
  // allows for one frame more or less.
  c.push_back({"AlphaAnimaLoopsWithAPeriodOfOneSecond",
               [](GameObject* g) {
                 g->AddComponent<engine::Image>();
                 g->AddComponent<AlphaAnima>()->isLoop = true;
               },
               {{31, [](GameObject* g) { EXPECT_NEAR(ImageAlpha(g), 1, 0.04f); }},
                {45, [](GameObject* g) { EXPECT_NEAR(ImageAlpha(g), 0.5f, 0.04f); }},
                {61, [](GameObject* g) { EXPECT_NEAR(ImageAlpha(g), 0, 0.04f); }},
                {91, [](GameObject* g) { EXPECT_NEAR(ImageAlpha(g), 1, 0.04f); }}}});
  // Starts at the lower bound and adds 2/60 a frame, the first frame included: 0.2 + 9 * 2/60 =
  // 0.5 at frame 9. The upper bound of 0.8 is reached at frame 18 and held.
  c.push_back({"AlphaTextAnimaChangesOnlyTheAlphaBetweenItsBounds",
               [](GameObject* g) {
                 g->AddComponent<engine::Text>()->color = {1, 0, 0.5f, 1};
                 auto* a = g->AddComponent<AlphaTextAnima>();
                 a->minA = 0.2f;
                 a->maxA = 0.8f;
               },
               {{1, [](GameObject* g) { EXPECT_NEAR(g->GetComponent<engine::Text>()->color.a, 0.2f + 2.0f / 60, 1e-4f); }},
                {9, [](GameObject* g) { EXPECT_NEAR(g->GetComponent<engine::Text>()->color.a, 0.5f, 0.02f); }},
                {60, [](GameObject* g) {
                   EXPECT_EQ(g->GetComponent<engine::Text>()->color, (engine::Color{1, 0, 0.5f, 0.8f}));
                 }}}});
  // A fifth of a second is 12 frames, so the group is at 0 after 12, at 1 after 24 and at 0 again
  // after 36.
  c.push_back({"BlinkRunsOneToZeroInAFifthOfASecondAndBack",
               [](GameObject* g) {
                 g->AddComponent<engine::CanvasGroup>();
                 g->AddComponent<Blink>();
               },
               {{12, [](GameObject* g) { EXPECT_NEAR(GroupAlpha(g), 0, 0.02f); }},
                {24, [](GameObject* g) { EXPECT_NEAR(GroupAlpha(g), 1, 0.02f); }},
                {36, [](GameObject* g) { EXPECT_NEAR(GroupAlpha(g), 0, 0.02f); }}}});
  // The pause of 0.5 s lasts 30 frames and the sweep of 1 s lasts 60. Frame 20 is in the first
  // pause, frame 60 is half way through the sweep and frame 100 is in the second pause. NowFlow
  // cuts that pause short, and 6 frames later the sweep stands at 0.1 s. The case is marked still
  // because the 30 frames it gets after the freeze can pass within the first pause.
  c.push_back({"FlowLightPausesSweepsAndPausesAgain",
               [](GameObject* g) {
                 g->AddComponent<engine::Image>();
                 auto* f = g->AddComponent<FlowLight>();
                 f->fJg = 0.5f;
                 f->fDuration = 1;
                 f->fWidth = 0.3f;
                 f->FlowColor = {1, 0.9f, 0.5f, 1};
               },
               {{1, [](GameObject* g) {
                  engine::Material& m = ImageMaterial(g);
                  EXPECT_EQ(m.shader, "Custom/FlowLightShader");
                  EXPECT_FLOAT_EQ(m.GetFloat("_Duration"), 1);
                  EXPECT_FLOAT_EQ(m.GetFloat("_Width"), 0.3f);
                  EXPECT_FLOAT_EQ(m.GetFloat("_Angle"), 45);
                  EXPECT_TRUE(m.HasProperty("_Interval"));
                  EXPECT_EQ(m.GetColor("_FlowColor"), (engine::Color{1, 0.9f, 0.5f, 1}));
                }},
                {20, [](GameObject* g) {
                   EXPECT_FALSE(g->GetComponent<FlowLight>()->isStart);
                   EXPECT_FLOAT_EQ(ImageMaterial(g).GetFloat("_TimeFtd"), 0);
                 }},
                {60, [](GameObject* g) {
                   EXPECT_TRUE(g->GetComponent<FlowLight>()->isStart);
                   EXPECT_NEAR(ImageMaterial(g).GetFloat("_TimeFtd"), 0.5f, 0.02f);
                 }},
                {100, [](GameObject* g) {
                   auto* f = g->GetComponent<FlowLight>();
                   EXPECT_FALSE(f->isStart);
                   EXPECT_FLOAT_EQ(ImageMaterial(g).GetFloat("_TimeFtd"), 0);
                   f->NowFlow();  // in the pause: a sweep at once
                   EXPECT_TRUE(f->isStart);
                 }},
                {106, [](GameObject* g) { EXPECT_NEAR(ImageMaterial(g).GetFloat("_TimeFtd"), 0.1f, 0.001f); }}},
               true});
  // No pause comes first here. With a duration of 2 s, frame 30 gives 0.5, which shows that
  // _TimeFtd holds seconds since the sweep began and not a share of the duration.
  c.push_back({"FlowLightWithNowShowSweepsAtOnce",
               [](GameObject* g) {
                 g->AddComponent<engine::Image>();
                 auto* f = g->AddComponent<FlowLight>();
                 f->fDuration = 2;
                 f->nowShow = true;
               },
               {{30, [](GameObject* g) {
                  EXPECT_TRUE(g->GetComponent<FlowLight>()->isStart);
                  EXPECT_NEAR(ImageMaterial(g).GetFloat("_TimeFtd"), 0.5f, 0.001f);
                }}}});
  // The renderer must hold the very material the component keeps, not an equal copy, or later
  // changes would not show. It is marked still because Snapshot reads the materials of images, not
  // of sprite renderers.
  c.push_back({"FlowLightOnASceneSprite",
               [](GameObject* g) {
                 g->AddComponent<engine::SpriteRenderer>();
                 g->AddComponent<FlowLightSpriteRender>()->fDuration = 1;
               },
               {{2, [](GameObject* g) {
                  auto& m = g->GetComponent<engine::SpriteRenderer>()->material;
                  ASSERT_TRUE(m);
                  EXPECT_EQ(m->shader, "Custom/FlowLightShader");
                  EXPECT_EQ(m, g->GetComponent<FlowLightSpriteRender>()->RenderMaterial);
                }}},
               true});
  // StartAnima sets the larger scale at once, before a frame has passed. From there the scale
  // falls evenly by 1 per second: 1.5 - 15/60 = 1.25 at frame 15, and it ends on exactly 1 with
  // the component no longer running.
  c.push_back({"ScaleOutFromOneAndAHalfReachesOneAfterHalfASecond",
               [](GameObject* g) {
                 auto* s = g->AddComponent<ScaleOut>();
                 s->ScaleValue = 1.5f;
                 s->StartAnima();
                 EXPECT_EQ(Scale(g), (Vec3{1.5f, 1.5f, 1.5f}));
               },
               {{15, [](GameObject* g) { EXPECT_NEAR(Scale(g).x, 1.25f, 0.001f); }},
                {31, [](GameObject* g) {
                   EXPECT_EQ(Scale(g), (Vec3{1, 1, 1}));
                   EXPECT_FALSE(g->GetComponent<ScaleOut>()->isRun);
                 }}}});
  // The pointer events are sent from the checks: pressed after frame 1, released after frame 9.
  // Each way has 8 frames to finish, and the z scale stays at 1. Nothing moves without a press, so
  // the case is marked still.
  c.push_back({"UIButtonAnimPressesAButtonOfScaleOneToNineTenths",
               [](GameObject* g) { g->AddComponent<UIButtonAnim>(); },
               {{1, [](GameObject* g) {
                  engine::PointerEventData e;
                  g->GetComponent<UIButtonAnim>()->OnPointerDown(e);
                }},
                {9, [](GameObject* g) {
                   EXPECT_EQ(Scale(g), (Vec3{0.9f, 0.9f, 1}));
                   engine::PointerEventData e;
                   g->GetComponent<UIButtonAnim>()->OnPointerUp(e);
                 }},
                {17, [](GameObject* g) { EXPECT_EQ(Scale(g), (Vec3{1, 1, 1})); }}},
               true});
  // With a maxScale of 1.2 the panel grows from 0.5 to about 1.3 at frame 9 and settles on 1.2 by
  // frame 16. The notification belongs to the end of the settling, not to the peak, and does not
  // come again.
  c.push_back({"PanelScaleInOvershootsThenSettlesAndNotifies",
               [](GameObject* g) {
                 auto* p = g->AddComponent<PanelScaleIn>();
                 p->maxScale = 1.2f;
                 // Both parameterized tests build this case, so the shared counter has to start
                 // from zero each time.
                 finishes = 0;
                 p->CallFinish.AddListener([] { ++finishes; });
               },
               {{1, [](GameObject* g) {
                  // From 0.5, moving already in the frame it starts.
                  EXPECT_GT(Scale(g).x, 0.5f);
                  EXPECT_LT(Scale(g).x, 0.8f);
                }},
                {9, [](GameObject* g) {
                   EXPECT_NEAR(Scale(g).x, 1.3f, 0.01f);
                   EXPECT_EQ(finishes, 0);
                 }},
                {16, [](GameObject* g) {
                   EXPECT_FLOAT_EQ(Scale(g).x, 1.2f);
                   EXPECT_EQ(finishes, 1);
                 }},
                {60, [](GameObject*) { EXPECT_EQ(finishes, 1); }}}});
  // After one frame the fade is about half done and the panel still lies more than 50 to the
  // right; by frame 19 both have ended on their exact final values.
  c.push_back({"SecondPanelEnterAnimFadesAndSlidesIn",
               [](GameObject* g) { g->AddComponent<engine::CanvasGroup>(), g->AddComponent<SecondPanelEnterAnim>(); },
               {{1, [](GameObject* g) {
                  EXPECT_NEAR(GroupAlpha(g), 0.5f, 0.1f);
                  EXPECT_GT(g->transform()->localPosition().x, 50);
                }},
                {19, [](GameObject* g) {
                   EXPECT_FLOAT_EQ(GroupAlpha(g), 1);
                   EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 0);
                 }}}});
  // Turns by 20 degrees a second: -20 after 60 frames, then ResetTrun reverses it and the next 60
  // frames bring it back to 0. OnInitMy restores the first direction, so 30 more frames give -10.
  // The angles are compared as negative numbers, not wrapped to 340.
  c.push_back({"TrunSpinsBackAndRestores",
               [](GameObject* g) { g->AddComponent<Trun>(); },
               {{60, [](GameObject* g) {
                  EXPECT_NEAR(g->transform()->localEulerAngles().z, -20, 0.01f);
                  g->GetComponent<Trun>()->ResetTrun();
                }},
                {120, [](GameObject* g) {
                   EXPECT_NEAR(g->transform()->localEulerAngles().z, 0, 0.01f);
                   g->GetComponent<Trun>()->OnInitMy();
                   EXPECT_EQ(g->GetComponent<Trun>()->dir, (Vec3{0, 0, -1}));
                 }},
                {150, [](GameObject* g) { EXPECT_NEAR(g->transform()->localEulerAngles().z, -10, 0.01f); }}}});
  // The offset is speed times moveTimeScale times seconds: after one second 2 * 0.5 = 1 across and
  // -1 * 0.5 = -0.5 down.
  c.push_back({"UIBgLineScrollsTheTextureOffset",
               [](GameObject* g) {
                 g->AddComponent<engine::Image>();
                 auto* b = g->AddComponent<UIBgLine>();
                 b->offSpeed = {2, -1};
                 b->moveTimeScale = 0.5f;
               },
               {{60, [](GameObject* g) {
                  Vec2 off = ImageMaterial(g).mainTextureOffset;
                  EXPECT_NEAR(off.x, 1, 0.001f);
                  EXPECT_NEAR(off.y, -0.5f, 0.001f);
                  EXPECT_EQ(g->GetComponent<UIBgLine>()->mainTexProperty, "_MainTex");
                }}}});
  // With a maxScale of 2, half a second gives a scale of 1 and an alpha of 0.5. The same values at
  // frame 90 show that the run has started over and did not stop at its end.
  c.push_back({"ScaleOutAndFadeOutGrowsAndFadesForEver",
               [](GameObject* g) {
                 g->AddComponent<engine::Image>();
                 g->AddComponent<ScaleOutAndFadeOut>()->maxScale = 2;
               },
               {{30, [](GameObject* g) {
                  EXPECT_NEAR(Scale(g).x, 1, 0.04f);
                  EXPECT_NEAR(ImageAlpha(g), 0.5f, 0.02f);
                }},
                {90, [](GameObject* g) {
                   EXPECT_NEAR(Scale(g).x, 1, 0.04f);
                   EXPECT_NEAR(ImageAlpha(g), 0.5f, 0.02f);
                 }}}});
  // The scripted draws 0.9 and 0.1 pick index 2 and then index 0 of the three flights. Flight 2
  // goes from (0, 140) to (700, 0) in 7 s, so after 210 moving frames, 3.5 s, the star is at (350,
  // 70). With the second of rest the next draw falls near frame 480, which is why the checks stand
  // at 470 and 490.
  c.push_back({"LiuxingAddinFliesTheDrawnFlightsOneAfterTheOther",
               [](GameObject* g) {
                 GameObject* star = GameObject::Create("Star", g, true);
                 auto* l = g->AddComponent<LiuxingAddin>();
                 l->targetPosArray = {{0, 0}, {-300, -300}, {700, 0}};
                 l->InitPosArray = {{10, 10}, {0, 0}, {0, 140}};
                 l->RotationArray = {15, 30, 45};
                 l->liuxingShow = engine::Ref<engine::RectTransform>(star->rectTransform());
                 // The first draw picks the third flight, the one after the first.
                 engine::Random::SetScript({0.9f, 0.1f});
               },
               {{1, [](GameObject* g) {
                  EXPECT_EQ(g->GetComponent<LiuxingAddin>()->curIndex, 2);
                  EXPECT_FLOAT_EQ(g->transform()->localEulerAngles().z, 45);
                }},
                {211, [](GameObject* g) {
                   Vec3 p = g->transform()->Find("Star")->localPosition();
                   EXPECT_NEAR(p.x, 350, 2);  // half way, linear
                   EXPECT_NEAR(p.y, 70, 1);
                 }},
                {470, [](GameObject* g) { EXPECT_EQ(g->GetComponent<LiuxingAddin>()->curIndex, 2); }},
                {490, [](GameObject* g) {
                   // 7 s of flight and 1 s of rest later, the next draw.
                   EXPECT_EQ(g->GetComponent<LiuxingAddin>()->curIndex, 0);
                   EXPECT_FLOAT_EQ(g->transform()->localEulerAngles().z, 15);
                 }}}});
  return c;
}

// GoogleTest finds this by its name and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const AnimCase& c, std::ostream* os) { *os << c.name; }

class AnimationComponents : public UiWorld, public ::testing::WithParamInterface<AnimCase> {
 protected:
  // The time scale and the random script are global to the engine. They are restored here and not
  // at the end of a test, so that a test that stops early does not freeze or steer the next one.
  ~AnimationComponents() override {
    engine::Time::SetTimeScale(1);
    engine::Random::ClearScript();
  }
  GameObject* Make() {
    GameObject* g = GameObject::Create("Anim", Obj("Canvas"), true);
    GetParam().build(g);
    return g;
  }
};

TEST_P(AnimationComponents, MoveAsSetOnScaledTime) {
  GameObject* g = Make();
  int done = 0;
  for (const At& at : GetParam().steps) {
    // Steps only the frames still missing: checks at 15, 31 and 120 advance by 15, 16 and 89.
    h.Step(kFrame, at.frame - done);
    done = at.frame;
    SCOPED_TRACE("frame " + std::to_string(at.frame));
    at.check(g);
  }
}

// Compares the whole visible state before and after 120 frames without scaled time, then lets time
// run again to prove that the component was held and not simply finished.
TEST_P(AnimationComponents, HoldStillAtTimeScaleZero) {
  GameObject* g = Make();
  // One frame at normal speed lets the component start, so that its first settings are not taken
  // for a movement during the freeze.
  h.Step(kFrame, 1);
  engine::Time::SetTimeScale(0);
  const std::string before = Snapshot(g);
  h.Step(kFrame, 120);
  EXPECT_EQ(Snapshot(g), before);
  engine::Time::SetTimeScale(1);
  // The number of frames matters for the looping cases, which must not be back in the same pose.
  // Blink repeats after 24 frames, so 30 leaves it 6 frames further on.
  h.Step(kFrame, 30);
  if (!GetParam().still) {
    EXPECT_NE(Snapshot(g), before) << "moves again once time runs";
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Members, AnimationComponents, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- members called by clip events, skeletons and templates

class AnimationCalls : public UiWorld {};

// EventCall notifies finishCall without looking at a name, and EventNameCall does so only for the
// name set in finishName. EventNameInCall also compares the name but notifies finishNameCall
// instead, so the two counters must never both rise in one case.
TEST_F(AnimationCalls, EventCallsFireTheirNotificationsByName) {
  struct CallCase {
    std::function<void(AnimationEventAndCall*)> call;
    int finish, finishName;
  };
  const CallCase cases[] = {
      {[](AnimationEventAndCall* a) { a->EventCall(); }, 1, 0},
      {[](AnimationEventAndCall* a) { a->EventNameCall("end"); }, 1, 0},
      {[](AnimationEventAndCall* a) { a->EventNameCall("mid"); }, 0, 0},
      {[](AnimationEventAndCall* a) { a->EventNameInCall("end"); }, 0, 1},
      {[](AnimationEventAndCall* a) { a->EventNameInCall(""); }, 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new component for each case keeps the listeners of the earlier ones out of the counts.
    auto* a = GameObject::Create("Calls", Obj("Canvas"), true)->AddComponent<AnimationEventAndCall>();
    a->finishName = "end";
    int finish = 0, finishName = 0;
    a->finishCall.AddListener([&] { ++finish; });
    a->finishNameCall.AddListener([&] { ++finishName; });
    cases[i].call(a);
    EXPECT_EQ(finish, cases[i].finish) << i;
    EXPECT_EQ(finishName, cases[i].finishName) << i;
  }
}

TEST_F(AnimationCalls, StopAllAnimaStopsTheClipAndHidesTheObject) {
  GameObject* g = GameObject::Create("Clip", Obj("Canvas"), true);
  auto* anim = g->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Spin";
  clip->duration = 1;
  // A looping clip does not end by itself, so isPlaying can turn false only through the call under
  // test.
  clip->wrapMode = engine::WrapMode::Loop;
  anim->clip = clip;
  auto* calls = g->AddComponent<AnimationEventAndCall>();
  ASSERT_TRUE(anim->Play());
  h.Step(kFrame, 2);
  calls->StopAllAnima();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(AnimationCalls, AnimationTimeScaleSamplesTheDefaultClipOncePerSecond) {
  GameObject* g = GameObject::Create("Clip", Obj("Canvas"), true);
  auto* anim = g->AddComponent<engine::Animation>();
  anim->clip = std::make_shared<engine::AnimationClip>();
  anim->clip->duration = 3;
  g->AddComponent<AnimationTimeScale>();
  EXPECT_FLOAT_EQ(anim->clip->frameRate, 60);
  h.Step(kFrame, 1);
  EXPECT_FLOAT_EQ(anim->clip->frameRate, 1);
  EXPECT_FLOAT_EQ(anim->clip->SampleTime(1.7f), 1);
}

TEST_F(AnimationCalls, PlayOnceEndsItsObjectWhenTheClipCompletes) {
  GameObject* g = GameObject::Create("Effect", Obj("Canvas"), true);
  auto* skel = g->AddComponent<engine::SkeletonGraphic>();
  skel->skeletonDataAsset =
      engine::AssetStore::Current().LoadSync<engine::SkeletonData>("AddressResources/Spine/Effect/SecondLevelTrans.skel.json");
  ASSERT_TRUE(skel->skeletonDataAsset);
  skel->Initialize(true);
  auto* once = g->AddComponent<PlaySpineAnimOnce>();
  once->skeleton = engine::Ref<engine::SkeletonGraphic>(skel);
  // A raw pointer could not tell whether the object is gone; this reference turns false when it is
  // destroyed.
  engine::Ref<GameObject> alive(g);
  once->PlayOnce("1");
  once->PlayOnce("1");  // one handler still
  EXPECT_EQ(skel->animationState()->GetCurrent(0)->animationName(), "1");
  h.Step(kFrame, 20);
  EXPECT_TRUE(alive);
  h.Step(kFrame, 20);  // past the clip's 0.5 s
  EXPECT_FALSE(alive);
}

// Play differs from PlayOnce in leaving the object alive: it is still there one second later.
// Without a skeleton set the call returns quietly, and track 0 of the object's own skeleton stays
// empty.
TEST_F(AnimationCalls, PlayLeavesTheObjectAndWithoutASkeletonDoesNothing) {
  GameObject* g = GameObject::Create("Effect", Obj("Canvas"), true);
  auto* skel = g->AddComponent<engine::SkeletonGraphic>();
  skel->skeletonDataAsset =
      engine::AssetStore::Current().LoadSync<engine::SkeletonData>("AddressResources/Spine/Effect/SecondLevelTrans.skel.json");
  skel->Initialize(true);
  auto* once = g->AddComponent<PlaySpineAnimOnce>();
  once->Play("1");  // no skeleton set
  EXPECT_EQ(skel->animationState()->GetCurrent(0), nullptr);
  once->skeleton = engine::Ref<engine::SkeletonGraphic>(skel);
  once->Play("2");
  engine::Ref<GameObject> alive(g);
  h.Step(kFrame, 60);
  EXPECT_TRUE(alive);
}

// The write counter stands at 1 after the test's own call. Five frames later it is 2, so the
// component writes once and not in each frame, and the value read back shows that it kept the
// block's contents.
TEST_F(AnimationCalls, GPUMaterialBlockWritesTheBlockBackOnce) {
  GameObject* g = GameObject::Create("Sprite", Obj("Canvas"), true);
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  engine::MaterialPropertyBlock b;
  b.SetFloat("_Glow", 0.25f);
  r->SetPropertyBlock(b);
  g->AddComponent<GPUMaterialBlock>();
  h.Step(kFrame, 5);
  EXPECT_EQ(r->propertyBlockWrites(), 2);  // the test's, then the component's one
  engine::MaterialPropertyBlock now;
  r->GetPropertyBlock(now);
  EXPECT_FLOAT_EQ(now.GetFloat("_Glow"), 0.25f);
}

// The three lists describe the same flights index by index, so their lengths must agree. Here they
// are 2, 1 and 2, and the component logs an error and draws no flight.
TEST_F(AnimationCalls, LiuxingAddinWithListsOfDifferentLengthsLogsAndStaysIdle) {
  // Has to exist before the first step, since the error is logged while the component runs.
  engine::LogCapture log;
  GameObject* g = GameObject::Create("Stars", Obj("Canvas"), true);
  GameObject* star = GameObject::Create("Star", g, true);
  // A start away from the origin, so that a flight placed at (0, 0) by mistake would be noticed.
  star->rectTransform()->anchoredPosition = {5, 5};
  auto* l = g->AddComponent<LiuxingAddin>();
  l->targetPosArray = {{0, 0}, {1, 1}};
  l->InitPosArray = {{0, 0}};
  l->RotationArray = {10, 20};
  l->liuxingShow = engine::Ref<engine::RectTransform>(star->rectTransform());
  h.Step(kFrame, 60);
  EXPECT_TRUE(log.Contains("LiuxingAddin needs", engine::LogLevel::Error));
  EXPECT_EQ(star->rectTransform()->anchoredPosition, (Vec2{5, 5}));
  EXPECT_FLOAT_EQ(g->transform()->localEulerAngles().z, 0);
}

}  // namespace
}  // namespace ui_test
