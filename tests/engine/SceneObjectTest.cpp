/*
 * Checks when component callbacks run, when destroyed objects really go, how objects are found by
 * path and what a change of parent does to a transform. The tests build small hierarchies, advance
 * them with Step and read the outcome from the objects or from the journal that Recorder
 * components write. That journal is shared by all Recorders, so the fixture empties it before each
 * test. Much of what is checked depends on the frame boundary: starting and destroying wait for a
 * Step, while waking, enabling and renaming take effect inside the call.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "support/Harness.h"
#include "TestComponents.h"

using engine::GameObject;
using testing_support::Harness;

// The Harness member is constructed before SetUp runs, so each test has a run of its own and
// begins with an empty journal, whatever was recorded before.
class SceneObjects : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::Journal().clear(); }
  Harness h;
};

TEST_F(SceneObjects, LifecycleOrderStartsInTheNextFrame) {
  GameObject* g = GameObject::Create("A");
  auto* r = g->AddComponent<Recorder>();
  // No Step has run yet, so both entries were written inside AddComponent.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  h.Step();
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));

  // A component created during a frame is not started in that frame.
  struct Spawner : engine::Component {
    void Update() override {
      // The flag limits this to one new component, although Update runs again in the second Step.
      if (!spawned) {
        spawned = true;
        auto* c = gameObject()->AddComponent<Recorder>();
        c->tag = "late";
      }
    }
    bool spawned = false;
  };
  g->AddComponent<Spawner>();
  Recorder::Journal().clear();
  h.Step();  // Spawner starts, updates and spawns "late" in this frame
  auto& j = Recorder::Journal();
  // Awake ran inside AddComponent, before the tag was set.
  ASSERT_EQ(std::count(j.begin(), j.end(), "r.Awake"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "late.Start"), 0);
  h.Step();
  EXPECT_NE(std::find(j.begin(), j.end(), "late.Start"), j.end());
  // One update for each of the three Steps in this test: the spawning in between neither skipped
  // nor repeated one.
  EXPECT_EQ(r->updates, 3);
}

TEST_F(SceneObjects, InactiveObjectsAwakeOnFirstActivationAndToggleEnable) {
  GameObject* parent = GameObject::Create("P");
  // The parent is switched off before the child exists, so the Recorder is added to an object that
  // is already inactive in the hierarchy and must not wake yet.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Recorder::Journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Recorder::Journal().back(), "r.OnDisable");
}

TEST_F(SceneObjects, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>();
  // The Ref turns false once the object is gone. The raw pointer cannot tell, so after the Step
  // only the Ref may be asked.
  engine::Ref<GameObject> ref(child);
  GameObject::Destroy(child);
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(parent->GetChild(0)->name(), "C");
  EXPECT_TRUE(ref);
  h.Step();
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Recorder::Journal().back(), "r.OnDestroy");

  // A component alone: its object stays.
  auto* r2 = parent->AddComponent<Recorder>();
  engine::Ref<Recorder> cref(r2);
  // Given a component instead of an object, Destroy is deferred in the same way but takes only
  // that component.
  GameObject::Destroy(r2);
  h.Step();
  EXPECT_FALSE(cref);
  EXPECT_EQ(parent->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("P"), nullptr);
}

TEST_F(SceneObjects, FindSkipsInactiveObjectsTransformFindDoesNot) {
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  GameObject* root = GameObject::Create("RootPanel", canvas, true);
  GameObject* main = GameObject::Create("MainPanel", root, true);
  EXPECT_EQ(GameObject::Find("Canvas/RootPanel/MainPanel"), main);
  root->SetActive(false);
  // MainPanel was never switched off itself: one inactive ancestor on the path is enough to hide
  // it from the global search.
  EXPECT_EQ(GameObject::Find("Canvas/RootPanel/MainPanel"), nullptr);
  EXPECT_EQ(canvas->transform()->Find("RootPanel/MainPanel"), main->transform());
  EXPECT_EQ(canvas->transform()->Find("RootPanel/Nope"), nullptr);
}

TEST_F(SceneObjects, DuplicateNamesResolveToTheFirstSibling) {
  GameObject* p = GameObject::Create("P");
  GameObject* a = GameObject::Create("X", p);
  GameObject* b = GameObject::Create("X", p);
  EXPECT_EQ(p->FindChild("X"), a);
  // The order among siblings decides between equal names, so moving b to the front changes the
  // answer without any renaming.
  b->SetAsFirstSibling();
  EXPECT_EQ(p->FindChild("X"), b);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  a->SetName("Y");
  EXPECT_EQ(p->FindChild("Y"), a);
}

TEST_F(SceneObjects, ReparentKeepsWorldPlacement) {
  GameObject* a = GameObject::Create("A");
  a->transform()->SetLocalPosition({100, 50, 0});
  a->transform()->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({10, 10, 0});
  // With true the world placement is kept and the local values are recomputed: x is (10 - 100) / 2
  // = -45 and the scale is 1 / 2 = 0.5.
  b->SetParent(a, true);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 10);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 10);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, -45);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.5f);
  GameObject* c = GameObject::Create("C");
  // With false the local values are kept instead, so a local x of 0 lands on the parent's 100.
  c->SetParent(a, false);
  EXPECT_FLOAT_EQ(c->transform()->position().x, 100);
}

TEST_F(SceneObjects, ExceptionInUpdateIsLoggedAndTheNextComponentStillRuns) {
  GameObject* g = GameObject::Create("Thrower");
  auto* bad = g->AddComponent<Recorder>();
  bad->tag = "bad";
  bad->throwInUpdate = true;
  auto* good = GameObject::Create("Next")->AddComponent<Recorder>();
  good->tag = "good";
  h.Step();
  h.Step();
  EXPECT_EQ(good->updates, 2);
  // The thrower also counts two updates, so an exception ends only that one call and does not take
  // the component out of later frames.
  EXPECT_EQ(bad->updates, 2);
  EXPECT_TRUE(h.log().Contains("boom from bad", engine::LogLevel::Error));
  EXPECT_TRUE(h.log().Contains("Thrower"));
}

TEST(Scenes, PersistentObjectSurvivesASceneLoad) {
  // This test needs scenes from the fixture folder, so it builds its own Harness instead of using
  // the SceneObjects fixture.
  Harness fixture({.assetsDir = testing_support::FixturePath("engine")});
  ASSERT_TRUE(fixture.Boot());
  GameObject* keep = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keep);
  engine::Ref<GameObject> canvas(GameObject::Find("Canvas"));
  ASSERT_TRUE(canvas);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Second"));
  EXPECT_TRUE(canvas);  // replaced at the end of the frame
  fixture.Step();
  EXPECT_FALSE(canvas);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_NE(GameObject::Find("SecondRoot/Child"), nullptr);
}
