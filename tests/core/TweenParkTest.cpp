/*
 * Covers what happens to running animation when objects go into EntityPoolMgr. Pushing an object
 * stops the tweens on its children, and a particle system that asks for Park puts its own object
 * into the pool when it ends. Both tests step the world by hand in quarter seconds.
 */
#include <gtest/gtest.h>

#include "core/EntityPoolMgr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TransformTweens.h"
#include "engine/scene/World.h"
#include "support/Harness.h"

using namespace engine;

TEST(TweenPark, ParkingAnObjectKillsTheTweensThatDriveIt) {
  testing_support::Harness h;
  World& world = h.world();
  auto* mgr = GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
  auto* root = GameObject::Create("PiaoZiRoot");
  auto* card = GameObject::Create("Piaozi", root);
  auto* text = GameObject::Create("Text", card);
  bool completed = false;
  // The tween drives a child, while the parent card is what gets parked.
  tween::LocalMoveY(text->transform(), 50, 1).OnComplete([&] { completed = true; });
  world.Tick(0.25f);
  mgr->Push("piaoZi", card);
  GameObject* again = mgr->Get("piaoZi", root->transform());
  ASSERT_EQ(again, card);
  text->transform()->SetLocalPosition({0, 0, 0});
  // Two seconds in total, well past the one-second tween: a surviving one would have moved the
  // text and completed.
  for (int i = 0; i < 8; ++i) world.Tick(0.25f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(text->transform()->localPosition(), Vec3(0, 0, 0));
}

TEST(TweenPark, FinishedEffectsAskingToBeParkedLandInTheirPool) {
  testing_support::Harness h;
  World& world = h.world();
  auto* mgr = GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
  auto* fx = GameObject::Create("ShenQiHitEffect");
  // Kept inactive while the system is configured, so it starts with these settings once switched
  // on.
  fx->SetActive(false);
  auto* p = fx->AddComponent<ParticleSystem>();
  p->duration = 0.5f;
  p->startLifetime = 0;
  p->stopAction = ParticleStopAction::Park;
  fx->SetActive(true);
  world.Tick(0.25f);
  // With no particle lifetime to wait for, two ticks of 0.25 s use up the 0.5 s duration. The pool
  // key is the object's name.
  world.Tick(0.25f);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->parent(), mgr->gameObject());
  EXPECT_EQ(mgr->Get("ShenQiHitEffect", nullptr), fx);
}
