/*
 * Pushes objects into named pools, takes them out again and checks the order, the parent and the
 * state they come back in. PoolWorld gives each test a fresh world with one manager and one parent
 * to hand objects to. The PoolOrder cases replay short lists of operations, while the single tests
 * cover pool names, kept state, destroyed objects, Clear and the end of the manager.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/EntityPoolMgr.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

struct PoolWorld {
  testing_support::Harness h;
  // Bound to the harness's world, so h must stay declared above it: members are initialised in
  // declaration order.
  engine::World& world = h.world();
  EntityPoolMgr* mgr = nullptr;
  GameObject* parent = nullptr;

  PoolWorld() {
    mgr = GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
    parent = GameObject::Create("FightUI");
    // Off the origin, so an object that kept a world position of (7, 8) on moving here would read
    // (-93, -42) locally and fail the zero check in PoolOrder.
    parent->transform()->SetLocalPosition({100, 50, 0});
    world.Tick(0);
  }
  GameObject* Make(const std::string& name) {
    auto* g = GameObject::Create(name);
    g->transform()->SetLocalPosition({7, 8, 0});
    return g;
  }
};

// The size check rules out a lookup that inserts an empty pool, as operator[] on a map would.
TEST(EntityPoolMgr, GetOfAnUnknownNameAnswersNothingAndCreatesNoPool) {
  PoolWorld w;
  EXPECT_EQ(w.mgr->Get("damageNumber", w.parent->transform()), nullptr);
  EXPECT_TRUE(w.mgr->allPool.empty());
}

struct PoolCase {
  const char* what;
  std::vector<std::string> ops;  // "push X" or "get" under the pool "piaoZi"
  std::vector<std::string> got;  // what each get answered ("-" for nothing)
};
// Test names show what the case is about.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.what; }

class PoolOrder : public testing::TestWithParam<PoolCase> {};

// With push A, push B, push A the gets answer A, B and "-": the repeated push neither adds a
// second entry nor moves A behind B.
TEST_P(PoolOrder, HandsOutOldestFirstWithoutDuplicates) {
  const PoolCase& c = GetParam();
  PoolWorld w;
  std::map<std::string, GameObject*> objects;
  std::vector<std::string> got;
  for (const std::string& op : c.ops) {
    if (op.rfind("push ", 0) == 0) {
      std::string name = op.substr(5);
      // A reference into the map: the first push of a name creates the object and later ones reuse
      // it, so "push A" twice pushes one object twice.
      GameObject*& g = objects[name];
      if (!g) g = w.Make(name);
      w.mgr->Push("piaoZi", g);
      // While parked, an object is inactive and a child of the manager, so it goes when the
      // manager's object is destroyed.
      EXPECT_FALSE(g->activeSelf()) << c.what;
      EXPECT_EQ(g->parent(), w.mgr->gameObject()) << c.what;
    } else {
      GameObject* g = w.mgr->Get("piaoZi", w.parent->transform());
      got.push_back(g ? g->name() : "-");
      if (g) {
        EXPECT_TRUE(g->activeInHierarchy()) << c.what;
        EXPECT_EQ(g->parent(), w.parent) << c.what;
        Vec3 p = g->transform()->localPosition();
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
      }
    }
  }
  EXPECT_EQ(got, c.got) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EntityPoolMgr, PoolOrder,
    testing::Values(PoolCase{"oldest first", {"push A", "push B", "get", "get", "get"}, {"A", "B", "-"}},
                    PoolCase{"the same object pushed twice is queued once", {"push A", "push A", "get", "get"}, {"A", "-"}},
                    PoolCase{"a pushed-again object keeps its place", {"push A", "push B", "push A", "get", "get", "get"},
                             {"A", "B", "-"}},
                    PoolCase{"an object taken and pushed again is reused", {"push A", "get", "push A", "get", "get"},
                             {"A", "A", "-"}},
                    PoolCase{"an emptied pool answers nothing", {"push A", "get", "get"}, {"A", "-"}}));

TEST(EntityPoolMgr, PoolsAreSeparatedByName) {
  PoolWorld w;
  GameObject* a = w.Make("A");
  w.mgr->Push("damageNumber", a);
  EXPECT_EQ(w.mgr->Get("criticalNumber", w.parent->transform()), nullptr);
  EXPECT_EQ(w.mgr->Get("damageNumber", w.parent->transform()), a);
}

TEST(EntityPoolMgr, KeepsRotationScaleAndComponentState) {
  PoolWorld w;
  GameObject* a = w.Make("A");
  a->transform()->SetLocalScale({2, 2, 1});
  a->transform()->SetLocalRotationZ(30);
  w.mgr->Push("hit", a);
  GameObject* got = w.mgr->Get("hit", w.parent->transform());
  ASSERT_EQ(got, a);
  EXPECT_FLOAT_EQ(a->transform()->lossyScale().x, 2);
  EXPECT_FLOAT_EQ(a->transform()->rotationZ(), 30);
}

// A parked object destroyed by someone else is passed over, never handed out.
TEST(EntityPoolMgr, ParkedObjectsDestroyedElsewhereArePassedOver) {
  PoolWorld w;
  GameObject* a = w.Make("A");
  GameObject* b = w.Make("B");
  w.mgr->Push("piaoZi", a);
  w.mgr->Push("piaoZi", b);
  GameObject::Destroy(a);
  // No tick lies between the destroy and this Get, so an object merely marked for destruction must
  // be skipped already. The second round ticks first and covers one that is really gone.
  EXPECT_EQ(w.mgr->Get("piaoZi", w.parent->transform()), b);
  w.mgr->Push("piaoZi", b);
  GameObject::Destroy(b);
  w.world.Tick(0.02f);
  EXPECT_EQ(w.mgr->Get("piaoZi", w.parent->transform()), nullptr);
}

TEST(EntityPoolMgr, PushOfNothingIsIgnored) {
  engine::LogCapture log;
  PoolWorld w;
  w.mgr->Push("piaoZi", nullptr);
  EXPECT_EQ(w.mgr->Get("piaoZi", w.parent->transform()), nullptr);
  EXPECT_TRUE(log.Contains("EntityPoolMgr.Push: no object to park in \"piaoZi\"", engine::LogLevel::Debug));
}

// Pool x goes from (a, taken) to (taken, a) and ends as (a), while y holds b. Clear therefore has
// one object to destroy in each pool, and taken, already handed out, must survive it.
TEST(EntityPoolMgr, ClearDestroysParkedObjectsAndKeepsThePools) {
  PoolWorld w;
  Ref<GameObject> a(w.Make("A")), b(w.Make("B")), taken(w.Make("T"));
  w.mgr->Push("x", a.get());
  w.mgr->Push("y", b.get());
  w.mgr->Push("x", taken.get());
  ASSERT_EQ(w.mgr->Get("x", w.parent->transform()), a.get());
  w.mgr->Push("x", a.get());  // a is queued behind taken now
  ASSERT_EQ(w.mgr->Get("x", w.parent->transform()), taken.get());
  w.mgr->Clear();
  w.world.Tick(0.02f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(taken);
  EXPECT_EQ(w.mgr->allPool.size(), 2u);
  EXPECT_EQ(w.mgr->Get("x", w.parent->transform()), nullptr);
}

// Objects a caller holds survive the manager; parked ones go with it.
TEST(EntityPoolMgr, TakenObjectsOutliveTheManager) {
  PoolWorld w;
  Ref<GameObject> parked(w.Make("parked")), taken(w.Make("taken"));
  w.mgr->Push("enemy", taken.get());
  w.mgr->Push("enemy", parked.get());
  // taken was pushed first, so it comes out first and leaves parked in the pool.
  ASSERT_EQ(w.mgr->Get("enemy", w.parent->transform()), taken.get());
  GameObject::Destroy(w.mgr->gameObject());
  w.world.Tick(0.02f);
  EXPECT_FALSE(parked);
  EXPECT_TRUE(taken);
  EXPECT_FALSE(EntityPoolMgr::Instance);
}

}  // namespace
