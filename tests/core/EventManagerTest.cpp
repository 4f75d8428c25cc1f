/*
 * Checks an event bus that keeps an ordered chain of listeners for an event type and passes three
 * strings to each of them. Recorder and RecorderComponent write their names into a shared Calls
 * list, so a test can compare who ran and in what order. The parameterised suites edit the chain
 * before a trigger, edit it from inside a listener, and let a listener throw. The remaining tests
 * cover when two actions count as the same listener, empty listeners, destroyed targets, the
 * process-wide bus and the numbers of the event types.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Calls = std::vector<std::string>;

// A listener target that records every call by its name.
struct Recorder {
  // The list is borrowed, not owned: it has to outlive the recorder, and several recorders share
  // one list so that it shows their common order.
  Recorder(std::string n, Calls* c) : name(std::move(n)), calls(c) {}
  std::string name;
  Calls* calls;
  std::function<void()> during;  // runs inside the first call only

  void On(const std::string& a, const std::string& b, const std::string& c) {
    // Recorded before the hook runs, so a listener that throws or triggers again still shows up in
    // the list at its own place.
    calls->push_back(name);
    last = {a, b, c};
    // The slot is emptied before the hook is called. A nested trigger that reaches this recorder
    // again therefore does not recurse without end, and a hook that throws is already gone by the
    // next trigger.
    if (auto d = std::exchange(during, nullptr)) d();
  }
  void Other(const std::string&, const std::string&, const std::string&) { calls->push_back(name + ".Other"); }
  std::vector<std::string> last;
};

// The counterpart of Recorder for targets that the engine can destroy. It records the name of its
// game object, so an object's name in a test is what appears in the expected calls.
class RecorderComponent : public engine::Component {
 public:
  // Has to be set before a trigger reaches the component, since On uses it without a check.
  Calls* calls = nullptr;
  void On(const std::string&, const std::string&, const std::string&) { calls->push_back(gameObject()->name()); }
};

// Keeps the error lines in logged order and drops other levels, so debug output does not disturb
// an exact comparison.
std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (auto& l : log.Lines())
    if (l.level == engine::LogLevel::Error) out.push_back(l.text);
  return out;
}

// The type used wherever the choice of event does not matter. The empty-listener test expects its
// name in the log text, so a change here needs a change there.
constexpr CV_EventType kType = CV_EventType::FlushCurrency;

struct ChainCase {
  const char* what;
  std::vector<std::string> ops;  // "+X" adds listener X, "-X" removes it
  Calls expected;                 // who runs on the next trigger, in order
};
// Test names show what the case is about.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.what; }

class ChainEditing : public testing::TestWithParam<ChainCase> {};

// For +A, +B, +A, -A the removal takes the second A, so the trigger runs A and then B. Taking the
// first one would give B, A.
TEST_P(ChainEditing, DeliversToTheChainAsEdited) {
  const ChainCase& c = GetParam();
  Calls calls;
  // a and a2 share class and method and differ only as objects, which lets a case show that
  // removing one leaves the other.
  Recorder a{"A", &calls}, a2{"A2", &calls}, b{"B", &calls};
  // The keys are the operation texts without their sign. A name missing here makes at() throw, so
  // a misspelt case fails instead of passing unnoticed.
  std::map<std::string, std::function<EventAction()>> make = {
      {"A", [&] { return EventAction(&a, &Recorder::On); }},
      {"A2", [&] { return EventAction(&a2, &Recorder::On); }},
      {"B", [&] { return EventAction(&b, &Recorder::On); }},
      {"A.Other", [&] { return EventAction(&a, &Recorder::Other); }},
  };
  EventManager bus;
  for (const std::string& op : c.ops) {
    // Every action is made anew, as callers do when they remove a listener.
    EventAction action = make.at(op.substr(1))();
    // Whatever does not begin with '+' is treated as a removal.
    if (op[0] == '+')
      bus.AddEventListener(kType, action);
    else
      bus.RemoveEventListener(kType, action);
  }
  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(calls, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EventManager, ChainEditing,
    testing::Values(ChainCase{"remove before any add does nothing", {"-A"}, {}},
                    ChainCase{"an add after a remove on an unknown type works", {"-A", "+A"}, {"A"}},
                    ChainCase{"listeners run in the order they were added", {"+B", "+A"}, {"B", "A"}},
                    ChainCase{"the same listener added twice runs twice", {"+A", "+A"}, {"A", "A"}},
                    ChainCase{"added twice and removed once runs once", {"+A", "+A", "-A"}, {"A"}},
                    ChainCase{"remove takes the last occurrence", {"+A", "+B", "+A", "-A"}, {"A", "B"}},
                    ChainCase{"removing a listener not in the chain changes nothing", {"+A", "-B"}, {"A"}},
                    ChainCase{"the same method of another object is another listener", {"+A", "-A2"}, {"A"}},
                    ChainCase{"another method of the same object is another listener", {"+A", "-A.Other"}, {"A"}},
                    ChainCase{"a chain emptied by removal delivers nothing", {"+A", "+B", "-A", "-B"}, {}},
                    ChainCase{"an emptied chain takes listeners again", {"+A", "-A", "+B"}, {"B"}}));

struct DuringCase {
  const char* what;
  // What listener `who` (index into A, B, C) does inside its first call.
  int who;
  // The array behind the pointer has a fourth element, D at index 3, which is not registered at
  // the start and can be added by an edit.
  std::function<void(EventManager&, Recorder*)> edit;  // Recorder* points at A, B, C
  Calls first, second;
};
// Test names show what the case is about.
void PrintTo(const DuringCase& c, std::ostream* os) { *os << c.what; }

class EditDuringDelivery : public testing::TestWithParam<DuringCase> {};

// A delivery works on the chain as it stood when its trigger began, and edits show in the next
// one. In the nested case A is recorded, its hook triggers a full A, B, C, and then the outer
// delivery goes on with B and C, giving A, A, B, C, B, C.
TEST_P(EditDuringDelivery, TakesEffectFromTheNextTrigger) {
  const DuringCase& c = GetParam();
  Calls calls;
  Recorder r[4] = {{"A", &calls}, {"B", &calls}, {"C", &calls}, {"D", &calls}};
  EventManager bus;
  for (int i = 0; i < 3; ++i) bus.AddEventListener(kType, &r[i], &Recorder::On);
  // Runs in the first trigger only, because Recorder gives up its hook on use; the second trigger
  // shows the edited chain without a further edit.
  r[c.who].during = [&] { c.edit(bus, r); };
  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(calls, c.first) << c.what;
  calls.clear();
  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(calls, c.second) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EventManager, EditDuringDelivery,
    testing::Values(
        DuringCase{"a listener added during delivery is not called in it", 0,
                   [](EventManager& bus, Recorder* r) { bus.AddEventListener(kType, &r[3], &Recorder::On); },
                   {"A", "B", "C"}, {"A", "B", "C", "D"}},
        DuringCase{"a listener that removes itself still runs this time only", 1,
                   [](EventManager& bus, Recorder* r) { bus.RemoveEventListener(kType, &r[1], &Recorder::On); },
                   {"A", "B", "C"}, {"A", "C"}},
        DuringCase{"a later listener removed during delivery still runs this time", 0,
                   [](EventManager& bus, Recorder* r) { bus.RemoveEventListener(kType, &r[2], &Recorder::On); },
                   {"A", "B", "C"}, {"A", "B"}},
        DuringCase{"the last listener adding a copy of the first", 2,
                   [](EventManager& bus, Recorder* r) { bus.AddEventListener(kType, &r[0], &Recorder::On); },
                   {"A", "B", "C"}, {"A", "B", "C", "A"}},
        DuringCase{"a nested trigger of the same type delivers completely first", 0,
                   [](EventManager& bus, Recorder*) { bus.EventTrigger(kType, "", "", ""); },
                   {"A", "A", "B", "C", "B", "C"}, {"A", "B", "C"}}));

struct ThrowCase {
  const char* what;
  // Listeners after this index are not reached in the first trigger, so index 1 gives A, B and
  // index 0 gives A alone.
  int thrower;  // index of the listener that throws in its first call
  std::function<void()> fail;
  CV_EventType type;
  std::string info, info2;
  Calls first;
  // The first line joins the type name, info and info2 with single spaces, so an empty info2
  // leaves one trailing space and two empty values leave two. The third argument does not appear.
  // The second line carries the exception's text.
  std::vector<std::string> lines;
};
// Test names show what the case is about.
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.what; }

class ThrowingListener : public testing::TestWithParam<ThrowCase> {};

// A throwing listener ends its own delivery, but the exception must not reach the caller of
// EventTrigger, not even one such as the int 42 that has no what() and is logged as "unknown
// exception".
TEST_P(ThrowingListener, EndsTheDeliveryWithTwoErrorLines) {
  const ThrowCase& c = GetParam();
  engine::LogCapture log;
  Calls calls;
  Recorder r[3] = {{"A", &calls}, {"B", &calls}, {"C", &calls}};
  EventManager bus;
  // Taken by reference, because the bus is given the address of the array element; the address of
  // a loop copy would dangle after each pass.
  for (auto& x : r) bus.AddEventListener(c.type, &x, &Recorder::On);
  r[c.thrower].during = c.fail;

  EXPECT_NO_THROW(bus.EventTrigger(c.type, c.info, c.info2, "third"));
  EXPECT_EQ(calls, c.first) << c.what;
  EXPECT_EQ(ErrorLines(log), c.lines) << c.what;

  // The chain itself is unchanged: the next event reaches all three again.
  calls.clear();
  // Without this the error lines of the first trigger would still be counted below.
  log.Clear();
  bus.EventTrigger(c.type, c.info, c.info2, "third");
  EXPECT_EQ(calls, (Calls{"A", "B", "C"})) << c.what;
  EXPECT_TRUE(ErrorLines(log).empty());
  // The last listener, which a throw at index 0 or 1 kept from running, now receives the three
  // arguments unchanged and in order.
  EXPECT_EQ(r[2].last, (std::vector<std::string>{c.info, c.info2, "third"}));
}

INSTANTIATE_TEST_SUITE_P(
    EventManager, ThrowingListener,
    testing::Values(
        ThrowCase{"the second of three throws", 1, [] { throw std::runtime_error("boom"); }, CV_EventType::FlushCurrency,
                  "a", "b", {"A", "B"}, {"eventName:FlushCurrency a b", "EventTrigger -----boom"}},
        ThrowCase{"a payload event: the value in the first argument, empty second", 1,
                  [] { throw std::out_of_range("no row 12"); }, CV_EventType::CatchEnemy, "12", "", {"A", "B"},
                  {"eventName:CatchEnemy 12 ", "EventTrigger -----no row 12"}},
        ThrowCase{"the first throws something that is not an exception class", 0, [] { throw 42; },
                  CV_EventType::ShiLiNextDay, "", "", {"A"}, {"eventName:ShiLiNextDay  ", "EventTrigger -----unknown exception"}},
        ThrowCase{"the last throws after all have run", 2, [] { throw std::logic_error("late"); },
                  CV_EventType::FlushLine, "x", "y", {"A", "B", "C"}, {"eventName:FlushLine x y", "EventTrigger -----late"}}));

// Made in one place, so both calls name the same lambda expression.
EventAction BoundTo(Recorder* owner) {
  // The closure type belongs to this one expression. The same text written at a second place would
  // have another type, and the identity cases for bound lambdas would no longer compare like with
  // like.
  return EventAction::Bind(owner, [owner](const std::string& a, const std::string& b, const std::string& c) { owner->On(a, b, c); });
}

struct BaseListener {
  virtual ~BaseListener() = default;
  void On(const std::string&, const std::string&, const std::string&) { ++count; }
  int count = 0;
};
// As the first base it usually pushes the BaseListener part away from the start of
// DerivedListener, so a derived and a base pointer to one object hold different addresses.
struct Padding {
  virtual ~Padding() = default;
  long pad[3] = {};
};
struct DerivedListener : Padding, BaseListener {};

// The two bodies are identical, so nothing but their addresses tells these functions apart.
void FreeListener(const std::string&, const std::string&, const std::string&) {}
void OtherFreeListener(const std::string&, const std::string&, const std::string&) {}

// Two actions are the same listener when both the target object and the function match. Pointers
// are compared after conversion to the class that declares the method, or the derived and base
// pointers to d would count as two objects.
TEST(EventManager, ListenerIdentityIsTargetAndMethod) {
  Calls calls;
  Recorder a{"A", &calls}, b{"B", &calls};
  DerivedListener d;

  struct Case {
    const char* what;
    EventAction x, y;
    bool same;
  } cases[] = {
      {"a method made twice", EventAction(&a, &Recorder::On), EventAction(&a, &Recorder::On), true},
      {"the same method of two objects", EventAction(&a, &Recorder::On), EventAction(&b, &Recorder::On), false},
      {"two methods of one object", EventAction(&a, &Recorder::On), EventAction(&a, &Recorder::Other), false},
      {"a derived and a base pointer to one object", EventAction(&d, &BaseListener::On),
       EventAction(static_cast<BaseListener*>(&d), &BaseListener::On), true},
      {"one free function", EventAction(&FreeListener), EventAction(&FreeListener), true},
      {"two free functions", EventAction(&FreeListener), EventAction(&OtherFreeListener), false},
      {"one lambda expression bound to one owner", BoundTo(&a), BoundTo(&a), true},
      {"one lambda expression bound to two owners", BoundTo(&a), BoundTo(&b), false},
      {"a bound lambda and a method of the same owner", BoundTo(&a), EventAction(&a, &Recorder::On), false},
  };
  for (auto& c : cases) EXPECT_EQ(c.x.SameListener(c.y), c.same) << c.what;

  // Removal by a separately made action works through a base pointer too.
  EventManager bus;
  // Added through the derived pointer and removed through the base pointer; a count of 0 after the
  // trigger shows that the removal found it.
  bus.AddEventListener(kType, &d, &BaseListener::On);
  bus.RemoveEventListener(kType, static_cast<BaseListener*>(&d), &BaseListener::On);
  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(d.count, 0);
}

TEST(EventManager, EmptyListenersAreIgnoredWithADebugLine) {
  engine::LogCapture log;
  EventManager bus;
  // Typed variables give each null the class or signature that a bare nullptr lacks.
  Recorder* none = nullptr;
  void (Recorder::*noMethod)(const std::string&, const std::string&, const std::string&) = nullptr;
  EventAction::Signature* noFunction = nullptr;
  Calls calls;
  Recorder a{"A", &calls};
  // The five ways to be empty: nothing given, no object, no method, no free function, and an owner
  // with an empty std::function.
  EventAction empties[] = {EventAction(), EventAction(none, &Recorder::On), EventAction(&a, noMethod),
                           EventAction(noFunction),
                           EventAction::Bind(&a, std::function<EventAction::Signature>())};
  for (auto& e : empties) {
    EXPECT_TRUE(e.empty());
    bus.AddEventListener(kType, e);
  }
  EXPECT_EQ(bus.ListenerCount(kType), 0u);
  EXPECT_NO_THROW(bus.EventTrigger(kType, "", "", ""));
  // One line for each rejected add. The trigger on the empty chain adds none, so the count equals
  // the number of actions.
  EXPECT_EQ(log.Count("an empty listener for FlushCurrency is ignored"), std::size(empties));
  EXPECT_TRUE(ErrorLines(log).empty());
}

// A listener whose target object is destroyed is never called again and leaves the chain.
TEST(EventManager, ListenersOfDestroyedObjectsAreDropped) {
  engine::World world;
  // Declared after the world it refers to, so it ends before the world is destroyed.
  engine::CurrentScope<engine::World> current{world};
  Calls calls;
  EventManager bus;
  auto make = [&](const char* name) {
    auto* c = engine::GameObject::Create(name)->AddComponent<RecorderComponent>();
    c->calls = &calls;
    return c;
  };
  RecorderComponent* keep = make("keep");
  RecorderComponent* gone = make("gone");
  RecorderComponent* goneComponent = make("goneComponent");
  RecorderComponent* goneLambda = make("goneLambda");
  bus.AddEventListener(kType, keep, &RecorderComponent::On);
  bus.AddEventListener(kType, gone, &RecorderComponent::On);
  bus.AddEventListener(kType, goneComponent, &RecorderComponent::On);
  bus.AddEventListener(kType, EventAction::Bind(goneLambda, [&calls](const std::string&, const std::string&,
                                                                      const std::string&) { calls.push_back("lambda"); }));
  // A first round while the targets are alive proves that the four were registered, so their later
  // absence comes from the destruction.
  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(calls, (Calls{"keep", "gone", "goneComponent", "lambda"}));

  engine::GameObject::Destroy(gone->gameObject());
  // Destroys the component alone and leaves its game object, so the bus has to follow the target
  // itself and not just the object that carries it.
  engine::GameObject::Destroy(goneComponent);
  engine::GameObject::Destroy(goneLambda->gameObject());
  world.Tick(0.02f);

  calls.clear();
  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(calls, (Calls{"keep"}));
  // The dropped listeners have left the chain and are not merely skipped: of four, one remains.
  EXPECT_EQ(bus.ListenerCount(kType), 1u);
}

// A listener may tear down a scene at once; the listeners of its objects must not run after.
TEST(EventManager, ObjectsDestroyedDuringDeliveryAreSkipped) {
  engine::World world;
  engine::CurrentScope<engine::World> current{world};
  Calls calls;
  EventManager bus;
  auto* persistent = engine::GameObject::Create("Persistent");
  // Keeps this object through ReplaceScene, so its listener, the last in the chain, must still run
  // after the scene has gone.
  engine::GameObject::DontDestroyOnLoad(persistent);
  auto* swapper = persistent->AddComponent<RecorderComponent>();
  swapper->calls = &calls;
  auto* victim = engine::GameObject::Create("Victim")->AddComponent<RecorderComponent>();
  victim->calls = &calls;

  Recorder loader{"loader", &calls};
  // Destroys victim while the delivery is under way, after its listener was already part of the
  // chain being delivered. Calling it then would use a dead object.
  loader.during = [&] { world.ReplaceScene(nullptr); };
  bus.AddEventListener(kType, &loader, &Recorder::On);
  bus.AddEventListener(kType, victim, &RecorderComponent::On);
  bus.AddEventListener(kType, swapper, &RecorderComponent::On);

  bus.EventTrigger(kType, "", "", "");
  EXPECT_EQ(calls, (Calls{"loader", "Persistent"}));
  // The loader, a plain object outside the scene, and the persistent component remain; the
  // victim's entry is gone.
  EXPECT_EQ(bus.ListenerCount(kType), 2u);
}

TEST(EventManager, InstanceIsOneBusForTheProcess) {
  EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance());
  Calls calls;
  Recorder a{"A", &calls};
  EventManager::Instance().AddEventListener(CV_EventType::ShiLiGetReward, &a, &Recorder::On);
  EventManager::Instance().EventTrigger(CV_EventType::ShiLiGetReward, "7", "", "");
  // Needed beyond the check below: this bus outlives the test, and an entry left in it would point
  // at the local recorder a.
  EventManager::Instance().RemoveEventListener(CV_EventType::ShiLiGetReward, &a, &Recorder::On);
  EventManager::Instance().EventTrigger(CV_EventType::ShiLiGetReward, "8", "", "");
  EXPECT_EQ(calls, (Calls{"A"}));
  // Still "7", so the trigger with "8" did not reach the removed listener.
  EXPECT_EQ(a.last, (std::vector<std::string>{"7", "", ""}));
}

TEST(CV_EventType, HasItsEightyOneFixedMembers) {
  struct {
    CV_EventType type;
    int number;
    const char* name;
  } cases[] = {
      {CV_EventType::FlushCurrency, 0, "FlushCurrency"},
      {CV_EventType::FlushGameTan, 4, "FlushGameTan"},
      {CV_EventType::StartOpenPanel, 8, "StartOpenPanel"},
      {CV_EventType::CloseOpenPanel, 9, "CloseOpenPanel"},
      {CV_EventType::FlushGetAwardTGBox, 30, "FlushGetAwardTGBox"},
      {CV_EventType::ChangeToPayPanel, 32, "ChangeToPayPanel"},
      {CV_EventType::FlushLine, 100, "FlushLine"},
      {CV_EventType::SystemOpenUpDone, 101, "SystemOpenUpDone"},
      {CV_EventType::CatchEnemy, 113, "CatchEnemy"},
      {CV_EventType::EnemyDead, 128, "EnemyDead"},
      {CV_EventType::ShiLiNextDay, 147, "ShiLiNextDay"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.type), c.number) << c.name;
    EXPECT_EQ(CV_EventTypeName(c.type), c.name);
  }
  int members = 0;
  for (int n = 0; n <= 200; ++n) {
    std::string name = CV_EventTypeName(static_cast<CV_EventType>(n));
    // A number without a member is named by its own digits, for example "33" for 33, so any other
    // text marks a member.
    bool isMember = name != std::to_string(n);
    members += isMember;
    if ((n >= 33 && n <= 99) || n > 147) {
      EXPECT_FALSE(isMember) << n;
    }
  }
  // The two ranges left open by the check above are 0 to 32 and 100 to 147, which is 33 + 48 = 81
  // numbers. The total can only be met if neither range has a hole.
  EXPECT_EQ(members, 81);
}

}  // namespace
