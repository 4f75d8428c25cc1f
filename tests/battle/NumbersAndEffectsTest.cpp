/*
 * Checks the battle visuals that are built from templates and recycled through the pool: damage
 * numbers as separate objects, and hit effects. In both groups an object is requested, plays for a
 * fixed time as the world is stepped, is parked inactive under the pool's object, and is handed
 * out again at the next request. The pool's lists are the shared state, and the tests look there
 * to see that an object was returned once and reused rather than made anew. Setup has the pool in
 * place before the manager is activated, and assigns the manager's templates before that too.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleTestUtil.h"
#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/ParabolicMotion.h"
#include "core/EntityPoolMgr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using battletest::BattleWorld;
using engine::GameObject;

namespace {

class PooledNumbers : public testing::Test {
 protected:
  PooledNumbers() {
    pools = GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
    canvas = w.Canvas();
    auto* g = GameObject::Create("DamageNumberMgr", canvas, true);
    // The manager is activated only after both templates are assigned, so it never runs without
    // them.
    g->SetActive(false);
    BattleWorld::Stretch(g);
    mgr = g->AddComponent<DamageNumberMgr>();
    auto& store = engine::AssetStore::Current();
    mgr->criticalPref = store.LoadSync<engine::TemplateAsset>("Prefabs/CriticalNumber.prefab");
    mgr->normalTextPref = store.LoadSync<engine::TemplateAsset>("Prefabs/NormalNumber.prefab");
    g->SetActive(true);
    engine::Canvas::ForceUpdateCanvases();
  }
  // The one number object under the manager.
  GameObject* Shown() const {
    // An EXPECT is used because an ASSERT returns without a value and cannot stand in a function
    // that returns a pointer. The check lets execution go on, so the next line guards against
    // having no child.
    EXPECT_EQ(mgr->gameObject()->childCount(), 1);
    return mgr->gameObject()->childCount() > 0 ? mgr->gameObject()->GetChild(0) : nullptr;
  }
  size_t Parked(const std::string& pool) const {
    // Looking the name up with find keeps the query from creating an entry. A pool that was never
    // used counts as 0.
    auto it = pools->allPool.find(pool);
    return it == pools->allPool.end() ? 0 : it->second.list.size();
  }

  BattleWorld w;
  EntityPoolMgr* pools = nullptr;
  GameObject* canvas = nullptr;
  DamageNumberMgr* mgr = nullptr;
};

TEST_F(PooledNumbers, ACriticalNumberPopsRisesFadesAndParks) {
  // The manager's rectangle covers the overlay canvas: world units are screen pixels, and
  // (540, 1200) is its centre.
  mgr->CreateCritical(12345, 640, 1300);
  GameObject* n = Shown();
  ASSERT_NE(n, nullptr);
  auto* text = n->GetComponentInChildren<engine::Text>(true);
  auto* group = n->GetComponentInChildren<engine::CanvasGroup>(true);
  ASSERT_TRUE(text && group);
  EXPECT_EQ(text->text(), "-12345");
  // The position is relative to the manager's centre: 640 - 540 = 100 and 1300 - 1200 = 100.
  EXPECT_EQ(n->rectTransform()->anchoredPosition, (engine::Vec2{100, 100}));
  EXPECT_FLOAT_EQ(n->transform()->localScale().x, 2);
  // This height is local to the manager. Parking changes the parent, so the final check uses the
  // world position instead: 1200 + 100 + 20 = 1320.
  float y0 = n->transform()->localPosition().y;
  // Two steps of 0.05 s reach 0.1 s, halfway through the shrink from 2 to 1, so the scale must
  // already be below 2.
  w.Step(0.05f, 2);
  EXPECT_LT(n->transform()->localScale().x, 2);
  w.Step(0.05f, 2);  // 0.2 s: settled
  EXPECT_FLOAT_EQ(n->transform()->localScale().x, 1);
  EXPECT_GT(n->transform()->localPosition().y, y0);
  w.Step(0.05f, 6);  // 0.5 s: still fully visible
  EXPECT_FLOAT_EQ(group->alpha, 1);
  w.Step(0.05f, 5);  // 0.75 s: fading
  EXPECT_GT(group->alpha, 0.05f);
  EXPECT_LT(group->alpha, 0.95f);
  w.Step(0.05f, 4);  // 0.95 s
  EXPECT_TRUE(n->activeSelf());
  w.Step(0.05f, 2);  // past 1 s: risen by 20 and parked where it ended (the manager's
                     // centre is at 1200 on the screen)
  EXPECT_NEAR(n->transform()->position().y, 1200 + y0 + 20, 1e-3);
  // The steps add up to 1.05 s here. At 0.95 s the object was still active, so its life ends
  // between the two.
  EXPECT_FALSE(n->activeSelf());
  EXPECT_EQ(n->parent(), pools->gameObject());
  EXPECT_EQ(Parked("criticalNumber"), 1u);
}

TEST_F(PooledNumbers, AReusedCriticalNumberStartsInItsStartState) {
  mgr->CreateCritical(1, 540, 1200);
  GameObject* first = Shown();
  // Twelve steps of 0.1 s go past the one second a critical number lives.
  w.Step(0.1f, 12);
  ASSERT_EQ(Parked("criticalNumber"), 1u);
  // The amount does not fit in 32 bits, so its text also shows that it is not narrowed on the way.
  mgr->CreateCritical(987654321012LL, 440, 1100);
  GameObject* again = Shown();
  // The same object comes back shrunk and faded from its first run. Text, alpha, scale and
  // position must all be set again, or the second number would start out invisible or in the wrong
  // place.
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->GetComponentInChildren<engine::Text>(true)->text(), "-987654321012");
  EXPECT_FLOAT_EQ(again->GetComponentInChildren<engine::CanvasGroup>(true)->alpha, 1);
  EXPECT_FLOAT_EQ(again->transform()->localScale().x, 2);
  EXPECT_EQ(again->rectTransform()->anchoredPosition, (engine::Vec2{-100, -100}));
  EXPECT_EQ(Parked("criticalNumber"), 0u);
  w.Step(0.1f, 12);
  EXPECT_EQ(Parked("criticalNumber"), 1u);
}

TEST_F(PooledNumbers, APlainNumberFliesItsParabolaFadesAndParks) {
  mgr->CreateText(777, 540, 1200);
  GameObject* n = Shown();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetComponent<engine::Text>()->text(), "-777");
  EXPECT_FLOAT_EQ(n->transform()->localScale().x, 1.5f);
  auto* motion = n->GetComponent<ParabolicMotion>();
  auto* group = n->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(motion && group);
  EXPECT_TRUE(motion->isStart);
  // The launch velocity is drawn at random, so only its ranges are fixed. The later checks work
  // from the value that was actually drawn.
  EXPECT_GE(motion->velocity.x, 2);
  EXPECT_LE(motion->velocity.x, 5);
  EXPECT_GE(motion->velocity.y, 5);
  EXPECT_LE(motion->velocity.y, 8);
  // These are copies, because the component changes its velocity as it moves.
  engine::Vec3 v0 = motion->velocity;
  engine::Vec3 p0 = n->transform()->position();
  w.Step(0.1f);
  // Gravity takes 26 units per second from the velocity, which is 2.6 in this step, and the
  // reduced velocity then moves the number. A start of 6 becomes 3.4 and lifts it by 0.34.
  EXPECT_NEAR(motion->velocity.y, v0.y - 2.6f, 1e-4);
  EXPECT_NEAR(n->transform()->position().x, p0.x + v0.x * 0.1f, 1e-3);
  EXPECT_NEAR(n->transform()->position().y, p0.y + (v0.y - 2.6f) * 0.1f, 1e-3);
  w.Step(0.1f);  // 0.2 s: full size, still opaque
  EXPECT_FLOAT_EQ(n->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  w.Step(0.1f, 3);  // 0.5 s: fading since 0.3 s
  EXPECT_LT(group->alpha, 1);
  w.Step(0.1f, 9);  // 1.4 s
  EXPECT_TRUE(n->activeSelf());
  w.Step(0.1f, 2);  // past 1.5 s
  EXPECT_FALSE(n->activeSelf());
  // Parking also stops the motion and clears its velocity, so nothing of the old flight is left
  // for the next use.
  EXPECT_FALSE(motion->isStart);
  EXPECT_EQ(motion->velocity, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(Parked("damageNumber"), 1u);
  // Taken again it starts afresh.
  mgr->CreateText(5, 540, 1200);
  // The parked object is taken again, with its motion running and its alpha back at 1 after the
  // fade.
  EXPECT_EQ(Shown(), n);
  EXPECT_TRUE(motion->isStart);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

class HitEffects : public testing::Test {
 protected:
  HitEffects() {
    pools = GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
    canvas = w.Canvas();
    anchor = GameObject::Create("effectPos", canvas, true);
    anchor->rectTransform()->anchoredPosition = {100, 50};
    auto* g = GameObject::Create("EffectMgr");
    g->SetActive(false);
    effects = g->AddComponent<EffectMgr>();
    auto& store = engine::AssetStore::Current();
    // The order matters: the first and the last template share the name HitEffect, and the later
    // one replaces the earlier in the dictionary.
    for (const char* p : {"Prefabs/HitEffectFirst.prefab", "Prefabs/ShenQiHitEffect.prefab", "Prefabs/HitEffect.prefab"})
      effects->effectList.push_back(store.LoadSync<engine::TemplateAsset>(p));
    g->SetActive(true);
  }
  // A hit effect the way the hit displays take one: parked first, else new.
  HitEffectBox* Take(const std::string& name) {
    // A parked effect is moved under the anchor by the pool. Only when the pool has none does the
    // manager make a new one from its template.
    GameObject* fx = pools->Get(name, anchor->transform());
    if (!fx) fx = effects->AddEffect(name, anchor->transform());
    return fx ? fx->GetComponent<HitEffectBox>() : nullptr;
  }

  BattleWorld w;
  EntityPoolMgr* pools = nullptr;
  GameObject* canvas = nullptr;
  GameObject* anchor = nullptr;
  EffectMgr* effects = nullptr;
};

TEST_F(HitEffects, OfTwoTemplatesOfOneNameTheLaterIsUsed) {
  // Three templates under two names leave two entries.
  EXPECT_EQ(effects->effectDic.size(), 2u);
  ASSERT_TRUE(effects->TryGetEffect("HitEffect"));
  EXPECT_EQ(effects->TryGetEffect("HitEffect"), effects->effectList[2]);
  GameObject* fx = effects->AddEffect("HitEffect", anchor->transform());
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->parent(), anchor);
  EXPECT_EQ(fx->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
  // The child named spine belongs to the later template and the child named first to the earlier
  // one, so the pair shows which of them was copied.
  EXPECT_NE(fx->FindChild("spine"), nullptr);
  EXPECT_EQ(fx->FindChild("first"), nullptr);
  EXPECT_EQ(effects->AddEffect("NoSuchEffect", anchor->transform()), nullptr);
  EXPECT_EQ(effects->TryGetEffect("NoSuchEffect"), nullptr);
}

TEST_F(HitEffects, ARemovedTemplateKeepsItsEntryAndMakesNoMoreEffects) {
  effects->RemoveEffect("ShenQiHitEffect");
  // Removal empties the entry but leaves its key. A count on the dictionary therefore does not
  // tell whether an effect can still be made, while TryGetEffect does.
  EXPECT_EQ(effects->effectDic.count("ShenQiHitEffect"), 1u);
  EXPECT_EQ(effects->TryGetEffect("ShenQiHitEffect"), nullptr);
  EXPECT_EQ(effects->AddEffect("ShenQiHitEffect", anchor->transform()), nullptr);
  effects->RemoveEffect("ShenQiHitEffect");  // again: nothing to remove
  effects->RemoveEffect("NoSuchEffect");
  EXPECT_NE(effects->AddEffect("HitEffect", anchor->transform()), nullptr);
}

TEST_F(HitEffects, TheOrdinaryEffectBlendsItsClipsInATenthAndTheRedOneSwitchesAtOnce) {
  struct Case {
    const char* effect;
    float mix;
  };
  for (Case c : {Case{"HitEffect", 0.1f}, Case{"ShenQiHitEffect", 0.0f}}) {
    HitEffectBox* box = Take(c.effect);
    ASSERT_NE(box, nullptr) << c.effect;
    box->Init("1", c.effect);
    ASSERT_NE(box->spine, nullptr);
    // The first clip needs to have played for a frame, so that the second has something to blend
    // from.
    w.Step(0.1f);
    box->Init("2", c.effect);
    engine::TrackEntry* e = box->spine->animationState()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animationName(), "2");
    EXPECT_FLOAT_EQ(e->mixDuration(), c.mix) << c.effect;
    // Only a blend that takes time must still hold the clip it comes from. With a duration of zero
    // the old clip's presence is left unchecked.
    if (c.mix > 0) {
      EXPECT_NE(e->mixingFrom(), nullptr) << c.effect;
    }
  }
}

TEST_F(HitEffects, AnEffectParksUnderItsNameWhenItsClipCompletesAndIsTakenAgain) {
  HitEffectBox* box = Take("HitEffect");
  ASSERT_NE(box, nullptr);
  box->Init("3", "HitEffect");
  w.Step(0.1f, 3);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  // Three steps reach 0.3 s and the box is still out. These two bring it to 0.5 s, past the end of
  // its clip.
  w.Step(0.1f, 2);  // the clip lasts 0.4 s
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->gameObject()->parent(), pools->gameObject());
  ASSERT_EQ(pools->allPool["HitEffect"].list.size(), 1u);
  HitEffectBox* again = Take("HitEffect");
  EXPECT_EQ(again, box);
  EXPECT_EQ(again->gameObject()->parent(), anchor);
  // This is the second Init on the same box. If the completion handling of the first play stayed
  // attached beside the new one, the box would be parked twice and the list would hold two
  // entries.
  again->Init("1", "HitEffect");
  w.Step(0.1f, 4);
  EXPECT_FALSE(again->gameObject()->activeSelf());
  // Parked once, not once per play.
  EXPECT_EQ(pools->allPool["HitEffect"].list.size(), 1u);
  // While parked and between plays its figure draws nothing: the effect is over.
  EXPECT_FALSE(again->spine->FigureVisible());
}

}  // namespace
