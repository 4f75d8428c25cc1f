/*
 * Drives the hero's figure box, the power readout, the talent star rows and the flying coins in a
 * scene that moves on frame by frame, and checks what the objects then look like. A test changes
 * the data first, then raises an event or calls the component, and where something is loaded or
 * animated it steps some frames before it looks. The fixtures build on ItemWorld, which supplies
 * the stepping harness, the scene lookups and the equipment. Objects on their way to destruction
 * can still hang in the tree, so the counting helpers leave them out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ItemWorld.h"
#include "core/GlobalFunc.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/ColorUtility.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "ui/AttributeBox.h"
#include "ui/FlyCurrencyToPos.h"
#include "ui/UIFlyCurrency.h"
#include "ui/UITalentAddin.h"
#include "ui/ZhuJueBox.h"

namespace item_test {
namespace {

using engine::Color;
using engine::GameObject;

// The parser's success flag is not looked at, so pass well-formed colour text.
Color Hex(const char* text) {
  Color c;
  engine::ColorUtility::TryParseHtmlString(text, c);
  return c;
}

// Searches depth first from the root, which is itself a candidate. Inactive objects are included,
// so an empty result means there is no such object, not that it is hidden. An object awaiting
// destruction is left out, though its children are still visited.
std::vector<GameObject*> Named(GameObject* root, const std::string& name) {
  std::vector<GameObject*> out;
  // The walk calls itself through this variable, which a plain auto lambda could not do; hence the
  // std::function captured by reference.
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    if (g->name() == name && !g->IsDestroyPending()) out.push_back(g);
    for (int i = 0; i < g->childCount(); ++i) walk(g->GetChild(i));
  };
  walk(root);
  return out;
}

class Hero : public ItemWorld {
 protected:
  GameObject* box() { return Obj("Canvas/Hud/Hero"); }
  ZhuJueBox* zhuJue() { return box()->GetComponent<ZhuJueBox>(); }
  // The weapon is equipped before the event goes out, so that whatever answers the event finds the
  // new one in place. Nothing is stepped here: two calls in a row give two switches within one
  // frame.
  void Wear(int itemId) {
    equipment().EquipWeapon(AddPiece(itemId));
    EventManager::Instance().EventTrigger(CV_EventType::SwitchWeapon, "", "", "");
  }
  // Figures under SpineRoot (its own holder "weapon" aside).
  int Figures() {
    GameObject* root = box()->FindChild("SpineRoot");
    int n = 0;
    for (int i = 0; i < root->childCount(); ++i) {
      GameObject* c = root->GetChild(i);
      // A replaced figure may remain a child until its destruction goes through, and must not
      // count as a second one.
      if (c->name() != "weapon" && !c->IsDestroyPending()) ++n;
    }
    return n;
  }
};

TEST_F(Hero, TheBoxShowsTheDefaultWeaponFigureIdling) {
  h.Step(kFrame, 3);
  ASSERT_EQ(Figures(), 1);
  ASSERT_TRUE(zhuJue()->zhuJueSpine.IsLive());
  engine::SkeletonGraphic* spine = zhuJue()->zhuJueSpine.get();
  EXPECT_EQ(spine->skeleton()->skinName(), "jian");
  ASSERT_NE(spine->animationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(spine->animationState()->GetCurrent(0)->animationName(), "daiji");
  EXPECT_TRUE(spine->animationState()->GetCurrent(0)->loop());
  // The default weapon has no effect object at all, which is stricter than having a hidden one.
  EXPECT_TRUE(Named(box(), "ShenQiEffect").empty());
}

TEST_F(Hero, ARedWeaponsEffectHidesWithAPlainOneAndComesBackInTheNewColour) {
  Wear(10100);
  h.Step(kFrame, 4);
  auto effects = Named(box(), "ShenQiEffect");
  ASSERT_EQ(effects.size(), 1u);
  GameObject* fx = effects[0];
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->GetComponent<engine::SkeletonGraphic>()->color, Hex("#8EE7EA"));
  EXPECT_EQ(fx->transform()->localPosition(), engine::Vec3(17, 0, 0));
  EXPECT_EQ(fx->transform()->localScale(), engine::Vec3(0.3f, 0.3f, 0.3f));
  EXPECT_FLOAT_EQ(fx->transform()->localRotationZ(), -90.0f);
  EXPECT_EQ(fx->parent()->name(), "weapon");

  Wear(40002);
  h.Step(kFrame, 4);
  // Looked up afresh after each switch, since the earlier pointer might belong to an object that
  // was replaced.
  effects = Named(box(), "ShenQiEffect");
  ASSERT_EQ(effects.size(), 1u);
  // The plain spear leaves the effect object in the tree and only switches it off.
  EXPECT_FALSE(effects[0]->activeSelf());
  EXPECT_EQ(zhuJue()->zhuJueSpine->skeleton()->skinName(), "qiang");

  Wear(11100);
  h.Step(kFrame, 4);
  effects = Named(box(), "ShenQiEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects[0]->activeSelf());
  EXPECT_EQ(effects[0]->GetComponent<engine::SkeletonGraphic>()->color, Hex("#FF963E"));
  EXPECT_EQ(Figures(), 1);
}

TEST_F(Hero, TwoQuickSwitchesLeaveOneFigureAndOneEffect) {
  h.Step(kFrame, 3);
  // With no frame between the two calls, the second switch comes before the first has had time to
  // finish. Only the later weapon's skin may remain.
  Wear(10100);
  Wear(11100);
  h.Step(kFrame, 5);
  EXPECT_EQ(Figures(), 1);
  EXPECT_EQ(zhuJue()->zhuJueSpine->skeleton()->skinName(), "dao_red");
  EXPECT_EQ(Named(box(), "ShenQiEffect").size(), 1u);
  // And straight after the box starts, before its first figure arrived.
  GameObject* second = GameObject::Create("Second", Obj("Canvas/Hud"), true);
  // SpineRoot is created before the component, so that it is there when the box starts.
  GameObject::Create("SpineRoot", second, true);
  auto* other = second->AddComponent<ZhuJueBox>();
  h.Step(kFrame, 1);  // starts and asks for its figure
  other->SwitchWeapon();
  other->SwitchWeapon();
  h.Step(kFrame, 5);
  int figures = 0;
  GameObject* root = second->FindChild("SpineRoot");
  // Every live child counts here, even one called "weapon", so the result 1 leaves no room for
  // anything beside the figure.
  for (int i = 0; i < root->childCount(); ++i) figures += root->GetChild(i)->IsDestroyPending() ? 0 : 1;
  EXPECT_EQ(figures, 1);
  // The red weapon put on above is still equipped, so this box needs an effect too.
  EXPECT_EQ(Named(second, "ShenQiEffect").size(), 1u);
}

TEST_F(Hero, APowerBoxFollowsEveryFlushAttributeInDigitSprites) {
  auto* power = Comp<AttributeBox>("Canvas/Hud/Power");
  ASSERT_NE(power, nullptr);
  auto text = [&] { return power->txtValue->text(); };
  // Works out the expected text from the attribute's present value at each call, so it moves along
  // with the equipment.
  auto digits = [] { return GlobalFunc::GetNumberBitFontText(GlobalFunc::GetAttributeValue(1), false); };
  const std::string first = text();
  EXPECT_EQ(first, digits());
  EXPECT_NE(first.find("<sprite=\"Number\" name="), std::string::npos);
  for (int item : {40002, 10100}) {
    const std::string before = text();
    equipment().EquipWeapon(AddPiece(item));
    // No frame is stepped before the text is read, so the box has to refresh while the event is
    // being handled.
    EventManager::Instance().EventTrigger(CV_EventType::FlushAttribute, "", "", "");
    EXPECT_EQ(text(), digits());
    // Shows that the value really changed; otherwise a box that never refreshed could pass the
    // check above.
    EXPECT_NE(text(), before) << item;
  }
  // Plain digits without the digit font.
  power->isNeedBitFont = false;
  // The arguments differ from the empty ones used before, and the box must refresh all the same.
  EventManager::Instance().EventTrigger(CV_EventType::FlushAttribute, "x", "y", "z");
  EXPECT_EQ(text(), std::to_string(GlobalFunc::GetAttributeValue(1)));
}

// --- Talent stars ---

class Stars : public ItemWorld {
 protected:
  UITalentAddin* Make() {
    GameObject* made = nullptr;
    // The callback writes to a local of Make through a reference, so the frames that bring the
    // template are stepped before Make returns.
    GlobalFunc::LoadTemplate("Common/UITalentAddin", Obj("Canvas/Hud"), [&made](GameObject* g) { made = g; });
    h.Step(kFrame, 3);
    return made ? made->GetComponent<UITalentAddin>() : nullptr;
  }
  // Counts the lit stars among start1 to start6, whatever their position. Each lookup is used
  // unchecked, so a row needs all six children.
  static int Shown(const engine::Ref<GameObject>& row) {
    int n = 0;
    for (int k = 1; k <= 6; ++k) n += row->transform()->Find("starBox/start" + std::to_string(k))->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(Stars, ThreeRowsShowTheEntryTalentTheArtAndThePotential) {
  UITalentAddin* stars = Make();
  ASSERT_NE(stars, nullptr);
  stars->SetItemId(30030);  // entry talent 2, art 4, potential 6
  EXPECT_EQ(Shown(stars->txtBox1), 2);
  EXPECT_EQ(Shown(stars->txtBox2), 4);
  EXPECT_EQ(Shown(stars->txtBox3), 6);
  EXPECT_EQ(stars->qualityImage->color, Hex("#a854e9"));
  // An item that teaches no art leaves the rows as they were.
  for (int item : {18001, 30011, 1}) {
    stars->SetItemId(item);
    EXPECT_EQ(Shown(stars->txtBox1), 2) << item;
    EXPECT_EQ(Shown(stars->txtBox2), 4) << item;
    EXPECT_EQ(Shown(stars->txtBox3), 6) << item;
  }
  // Going from 2, 4 and 6 stars down to 1 each also proves that surplus stars are switched off.
  stars->SetItemId(30010);  // white art, white talents
  EXPECT_EQ(Shown(stars->txtBox1), 1);
  EXPECT_EQ(Shown(stars->txtBox2), 1);
  EXPECT_EQ(Shown(stars->txtBox3), 1);
}

// --- Coins ---

class Coins : public ItemWorld {
 protected:
  GameObject* target() { return Obj("Canvas/Hud/Counter"); }
  // The position is set before the component is added, so the coin is already at its starting
  // point by then.
  template <typename T>
  T* Coin(engine::Vec3 at) {
    GameObject* g = GameObject::Create("Coin", Obj("Canvas/Hud"), true);
    g->transform()->SetPosition(at);
    return g->AddComponent<T>();
  }
};

TEST_F(Coins, AFlightLightsTheFlowOnceAtOneSecondAfterArrivingAtSevenTenths) {
  int lights = 0;
  Count(CV_EventType::FlushFlowLight, lights);
  auto* coin = Coin<FlyCurrencyToPos>({0, 0, 0});
  // The coin destroys itself during the test; this reference can still be asked whether it lives,
  // where the raw pointer could not.
  engine::Ref<GameObject> obj(coin->gameObject());
  coin->SetFlyTarget(target(), CurrencyEnum::YinLiang);
  const engine::Vec3 end = target()->transform()->position();
  // -1 stands for "not seen yet", so each moment is recorded once, at the first frame that shows
  // it.
  double t = 0, started = -1, arrived = -1, lit = -1;
  while (t < 2.0) {
    h.Step(kFrame, 1);
    t += kFrame;
    // From here on neither the object nor the coin may be touched, and only the light is still
    // watched for.
    if (!obj.IsLive()) {
      if (lit < 0 && lights > 0) lit = t;
      continue;
    }
    // Times are measured from the frame in which the delay runs out, so the length of the wait
    // does not matter.
    if (started < 0 && coin->delay <= 0) started = t;
    const engine::Vec3 p = obj->transform()->position();
    if (arrived < 0 && started >= 0 && std::abs(p.x - end.x) < 1e-3f && std::abs(p.y - end.y) < 1e-3f) arrived = t;
    if (lit < 0 && lights > 0) lit = t;
  }
  ASSERT_GE(started, 0);
  EXPECT_EQ(lights, 1);
  // Both moments are noted only at the end of a frame, hence the tolerance of one and a half
  // frames.
  EXPECT_NEAR(arrived - started, 0.7, 1.5 * kFrame);
  EXPECT_NEAR(lit - started, 1.0, 1.5 * kFrame);
  EXPECT_FALSE(obj.IsLive());
  EXPECT_FLOAT_EQ(target()->transform()->localScale().x, 1.0f);
}

TEST_F(Coins, ACoinWithoutATargetNeverMoves) {
  for (int kind = 0; kind < 2; ++kind) {
    GameObject* g = kind == 0 ? Coin<FlyCurrencyToPos>({5, 6, 0})->gameObject() : Coin<UIFlyCurrency>({5, 6, 0})->gameObject();
    engine::Ref<GameObject> obj(g);
    h.Run(3.0);
    ASSERT_TRUE(obj.IsLive()) << kind;
    EXPECT_EQ(obj->transform()->position(), engine::Vec3(5, 6, 0)) << kind;
    GameObject::Destroy(g);
    // One frame lets the destruction go through before the next kind of coin is made.
    h.Step(kFrame, 1);
  }
}

TEST_F(Coins, ASimpleCoinWaitsItsDrawRingsAndBouncesTheTarget) {
  engine::Random::Seed(99);
  auto* coin = Coin<UIFlyCurrency>({0, 0, 0});
  engine::Ref<GameObject> obj(coin->gameObject());
  coin->SetFlyTarget(target(), CurrencyEnum::YinLiang, 3);
  h.Step(kFrame, 1);  // Start draws the wait
  // Start and the first countdown step come in the same frame.
  const float wait = coin->delay + kFrame;
  // Expresses the wait in steps of 0.05 seconds: a wait of 0.35 gives 7. The checks below want a
  // whole number from 1 to 9, so 0.05 to 0.45 seconds.
  const float k = wait / 0.05f;
  EXPECT_NEAR(k, std::round(k), 1e-4);
  EXPECT_GE(std::round(k), 1);
  EXPECT_LE(std::round(k), 9);
  // The same seed draws the same wait.
  engine::Random::Seed(99);
  auto* again = Coin<UIFlyCurrency>({0, 0, 0});
  h.Step(kFrame, 1);
  EXPECT_FLOAT_EQ(again->delay + kFrame, wait);
  GameObject::Destroy(again->gameObject());

  // Cleared so that only sounds from here on are counted.
  auto& rec = *engine::AudioSystem::Current().recorder();
  rec.Clear();
  float peak = 1;
  double t = 0;
  while (t < wait + 1.2) {
    h.Step(kFrame, 1);
    t += kFrame;
    // The bounce is over by the end of the loop, so its highest scale is caught on the way.
    peak = std::max(peak, target()->transform()->localScale().x);
    // The first coin had already run two frames when t started at 0: its own first and the one
    // stepped for the second coin. Its landing, 0.7 seconds after the wait, therefore comes two
    // frames earlier in t.
    if (t < wait + 0.7 - 2 * kFrame) {
      EXPECT_TRUE(rec.voices().empty()) << t;
    }
  }
  ASSERT_EQ(rec.voices().size(), 1u);
  EXPECT_EQ(rec.voices()[0].clip, "coin");
  EXPECT_FLOAT_EQ(rec.voices()[0].settings.pitch, 1.0f);
  EXPECT_NEAR(peak, 1.2f, 0.05f);
  EXPECT_FLOAT_EQ(target()->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(obj.IsLive());
}

}  // namespace
}  // namespace item_test
