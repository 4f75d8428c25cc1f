/*
 * Checks two kinds of shared instance: plain ones that live for the process (Single, PoolMgr) and
 * scene components that compete for one static slot (MonoSingle, GCMgr). The pool cases replay a
 * small script of pushes and gets against the process-wide pool, so they clear it before they
 * start. The component cases create objects by hand or load fixture scenes, then step the world
 * before asking which instance is left. Ref handles make that possible, since they can still be
 * tested after their component is gone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/CountTimeMgr.h"
#include "core/EntityPoolMgr.h"
#include "core/GCMgr.h"
#include "core/MonoSingle.h"
#include "core/PoolMgr.h"
#include "core/Single.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Ref;

// A second record type, which gives PoolMgr a queue separate from Row's; a fresh one is recognised
// by its value of 0.
struct Counted {
  static inline int made = 0;
  Counted() { ++made; }
  int value = 0;
};

// Made by nothing but its singleton.
struct OnlyOne {
  static inline int made = 0;
  OnlyOne() { ++made; }
};

TEST(Single, CreatesOneInstanceOnFirstUse) {
  OnlyOne& a = Single<OnlyOne>::Instance();
  OnlyOne& b = Single<OnlyOne>::Instance();
  EXPECT_EQ(&a, &b);
  // One for the whole process, however often it is asked (and whatever ran before, with
  // --gtest_repeat).
  EXPECT_EQ(OnlyOne::made, 1);
}

// The pooled record. Its name lets a script tell which record came back, and its fields show that
// pooling does not reset them.
struct Row {
  int id = 0;
  std::string name;
};

// One script for the pool: ops run in order and got holds one entry for each "get", so pushes add
// nothing to it.
struct PoolCase {
  const char* what;
  std::vector<std::string> ops;  // "push X", "get" (names records X, or "new" for a fresh one)
  std::vector<std::string> got;
};
// Test names show what the case is about.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.what; }

class RecordPool : public testing::TestWithParam<PoolCase> {};

TEST_P(RecordPool, ReusesReturnedRecordsOldestFirst) {
  const PoolCase& c = GetParam();
  auto& pool = PoolMgr<Row>::Instance();
  // The pool outlives a test case. Without the clear, a record left queued by an earlier script
  // would be answered first and show up as "new", because this case's map does not know it.
  pool.allPool.clear();
  std::map<std::string, std::shared_ptr<Row>> records;
  std::vector<std::string> got;
  for (const std::string& op : c.ops) {
    // A search allowed to match only at position 0, which makes it a prefix test; substr(5) then
    // drops "push ".
    if (op.rfind("push ", 0) == 0) {
      auto& r = records[op.substr(5)];
      // A name gets one record for the whole script, so "push A", "push A" hands over the same
      // pointer twice. The map entry already exists when size() is read, so the first record gets
      // id 1.
      if (!r) r = std::make_shared<Row>(Row{static_cast<int>(records.size()), op.substr(5)});
      pool.Push(r);
    } else {
      std::shared_ptr<Row> r = pool.Get();
      ASSERT_NE(r, nullptr);
      bool known = false;
      // Identity decides, not content. The map keeps its records alive, so a newly allocated one
      // can't share an address with them.
      for (auto& [name, rec] : records) known |= rec == r;
      got.push_back(known ? r->name : "new");
    }
  }
  EXPECT_EQ(got, c.got) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    PoolMgr, RecordPool,
    testing::Values(PoolCase{"a never-used pool answers a new record", {"get"}, {"new"}},
                    PoolCase{"oldest first, then new records", {"push A", "push B", "get", "get", "get"}, {"A", "B", "new"}},
                    PoolCase{"two pushes of one record queue it once", {"push A", "push A", "get", "get"}, {"A", "new"}},
                    PoolCase{"a record returned, taken and returned again is reused",
                             {"push A", "get", "push A", "get", "get"}, {"A", "A", "new"}}));

TEST(PoolMgr, ARecordKeepsItsFieldsAndEachTypeHasItsOwnQueue) {
  PoolMgr<Row>::Instance().allPool.clear();
  auto r = std::make_shared<Row>(Row{42, "kept"});
  PoolMgr<Row>::Instance().Push(r);
  PoolMgr<Row>::Instance().Push(nullptr);
  EXPECT_EQ(PoolMgr<Counted>::Instance().Get()->value, 0);  // another type's pool is untouched
  auto back = PoolMgr<Row>::Instance().Get();
  EXPECT_EQ(back, r);
  EXPECT_EQ(back->id, 42);
  EXPECT_EQ(back->name, "kept");
  // The one real record was taken out just above, so a queued null handle would be next in line
  // here.
  EXPECT_NE(PoolMgr<Row>::Instance().Get(), nullptr);  // the empty handle was not queued
}

// Counts its own Awake calls. The override hands over to MonoSingle's Awake first, then counts.
class Probe : public MonoSingle<Probe> {
 public:
  int woke = 0;
  void Awake() override {
    MonoSingle<Probe>::Awake();
    ++woke;
  }
};

// In each case the newer component takes the static slot as soon as it is added, before a tick;
// the older one is checked for removal after the tick.
TEST(MonoSingle, TheNewestInstanceWins) {
  struct Case {
    const char* what;
    bool secondInATree;  // the second instance on a child object of another root
    bool sameObject;
  } cases[] = {
      {"two scene roots", false, false},
      {"the second on an object of another tree", true, false},
      {"both on one object: only the older component goes", false, true},
  };
  for (auto& c : cases) {
    engine::World world;
    // GameObject::Create takes no world, so the scope names the current one. It is declared after
    // the world and therefore ends before the world is destroyed.
    engine::CurrentScope<engine::World> current{world};
    // The slot is static and shared by the three cases, so it must be empty again here; the
    // destroy and tick at the end of the loop body see to that.
    EXPECT_FALSE(Probe::Instance) << c.what;
    GameObject* firstObj = GameObject::Create("First");
    GameObject* otherRoot = GameObject::Create("Other");
    Ref<Probe> first(firstObj->AddComponent<Probe>());
    EXPECT_EQ(Probe::Instance.get(), first.get()) << c.what;
    GameObject* secondObj = c.sameObject ? firstObj : GameObject::Create("Second", c.secondInATree ? otherRoot : nullptr);
    Ref<Probe> second(secondObj->AddComponent<Probe>());
    EXPECT_EQ(Probe::Instance.get(), second.get()) << c.what;
    EXPECT_EQ(second->woke, 1);
    world.Tick(0.02f);
    EXPECT_FALSE(first) << c.what;
    EXPECT_TRUE(second) << c.what;
    // Matters most for the shared object: it held two Probes and must keep exactly one.
    EXPECT_EQ(second->gameObject()->GetComponents<Probe>().size(), 1u) << c.what;
    EXPECT_EQ(Probe::Instance.get(), second.get()) << c.what;
    GameObject::Destroy(second->gameObject());
    world.Tick(0.02f);
    EXPECT_FALSE(Probe::Instance) << "a destroyed instance counts as absent: " << c.what;
  }
}

testing_support::HarnessOptions FixtureWorld() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("core");
  return o;
}

// Looks at roots only; an object of that name deeper in a tree is not counted.
size_t RootsNamed(engine::World& w, const std::string& name) {
  size_t n = 0;
  for (auto& r : w.roots()) n += r->name() == name;
  return n;
}

// Root singletons survive scene loads; one inside another object's tree goes with its scene.
TEST(MonoSingle, RootInstancesSurviveSceneLoads) {
  testing_support::Harness h(FixtureWorld());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Main.scene"));
  h.Step();
  Ref<CountTimeMgr> timers = CountTimeMgr::Instance;
  ASSERT_TRUE(timers);
  ASSERT_TRUE(EntityPoolMgr::Instance);
  ASSERT_NE(GCMgr::Instance(), nullptr);
  int fired = 0;
  timers->AddTimer(0.5f, [&] { ++fired; });

  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Other.scene"));
  // Four steps of 0.25 s make 1 s, twice the timer's 0.5 s, so a count of 1 also shows that the
  // timer does not repeat.
  h.Step(0.25f, 4);
  EXPECT_EQ(CountTimeMgr::Instance.get(), timers.get());
  EXPECT_EQ(fired, 1);  // its timers go on across the load
  EXPECT_NE(GCMgr::Instance(), nullptr);
  EXPECT_FALSE(EntityPoolMgr::Instance);
  EXPECT_EQ(RootsNamed(h.world(), "Canvas"), 1u);
}

// A scene that carries its own copy (the main scene after a rebirth) replaces the survivor.
TEST(MonoSingle, AReloadedSceneReplacesTheSurvivor) {
  testing_support::Harness h(FixtureWorld());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Main.scene"));
  h.Step();
  Ref<CountTimeMgr> before = CountTimeMgr::Instance;
  GCMgr* firstGc = GCMgr::Instance();
  int fired = 0;
  // Due after 0.5 s, while the test steps 1 s after the reload: a timer that had survived would
  // have fired.
  before->AddTimer(0.5f, [&] { ++fired; });

  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/Main.scene"));
  h.Step(0.25f, 4);
  EXPECT_FALSE(before);
  ASSERT_TRUE(CountTimeMgr::Instance);
  EXPECT_EQ(RootsNamed(h.world(), "CountTimeMgr"), 1u);
  EXPECT_EQ(fired, 0);  // the replaced instance's timers are dropped
  // The throttle keeps its first instance; the newer component removed itself.
  EXPECT_EQ(GCMgr::Instance(), firstGc);
  // Only the component goes, not its object, so two roots keep the name while the loop below finds
  // a single GCMgr component.
  EXPECT_EQ(RootsNamed(h.world(), "GCMgr"), 2u);
  size_t throttles = 0;
  for (auto& r : h.world().roots()) throttles += r->GetComponent<GCMgr>() != nullptr;
  EXPECT_EQ(throttles, 1u);
}

}  // namespace
